// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "field.h"
#include "follow.h"
#include "twips.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

struct LookAlike
{
    QStringView wanted;
    QStringView family;
    // The weight that stands for the wanted face's normal one.
    QFont::Weight regular = QFont::Normal;
    QFont::Weight bold = QFont::Bold;
    // The wanted face's Windows ascent and descent (usWinAscent, usWinDescent of its OS/2
    // table), in units of its em. The designer's toolkit puts a label's first baseline one
    // ascent below the label's top, and a line's height is ascent plus descent.
    int winAscent = 0;
    int winDescent = 0;
    int unitsPerEm = 2048;
};

// Arial Black is a single heavy face, so its "normal" weight is Lato's Black. Lato Black's figures,
// 0.72 em tall, are about as tall as Arial Black's, so the size stays as designed.
// Liberation Serif is metric-compatible with Times New Roman: line breaks stay as designed, and
// its ascent is Times New Roman's, so its text does not move. (Fontconfig's aliases pick it too,
// but asking them for the name costs the start-up 5 million instructions under callgrind.)
// Kaushan Script has one face, already as heavy and as slanted as a bold handwriting.
// The metrics are those the fonts ship with, as published font metric tables list them (Arial
// Black and Times New Roman: the same in every style; Lucida Handwriting: its only face, Italic).
constexpr std::array lookAlikes{
    LookAlike{u"Arial Black", u"Lato", QFont::Black, QFont::Black, 2254, 634, 2048},
    LookAlike{u"Times New Roman", u"Liberation Serif", QFont::Normal, QFont::Bold, 1825, 443, 2048},
    LookAlike{u"Lucida Handwriting", u"Kaushan Script", QFont::Normal, QFont::Normal, 1964, 666,
              2048},
};

// Whether the system has the face itself, by the families Qt has read. QFontDatabase::hasFamily
// would first run fontconfig's substitution rules over the name, about a millisecond of start-up
// each time; its answer is the same where no rule of the user's puts another family first.
bool installed(QStringView family)
{
    static const QStringList families = QFontDatabase::families();
    for (const QString &name : families) {
        // A family that more than one foundry makes is listed once for each, as "Family [Foundry]".
        const qsizetype foundry = name.indexOf(u" ["_s);
        if (QStringView(name)
                .first(foundry < 0 ? name.size() : foundry)
                .compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The look-alike standing in for a face this system lacks; none where it has the face itself.
const LookAlike *standIn(QStringView family)
{
    for (const LookAlike &alike : lookAlikes) {
        if (alike.wanted == family)
            return installed(family) ? nullptr : &alike;
    }
    return nullptr;
}

QFont fontFor(QStringView family, const LookAlike *alike, double points, bool bold, bool italic)
{
    QFont font;
    font.setFamily((alike != nullptr ? alike->family : family).toString());
    if (alike != nullptr)
        font.setWeight(bold ? alike->bold : alike->regular);
    else
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    // Sizes go through the same twips as the layout, so text keeps its place in the frames.
    font.setPixelSize(pointsToPx(points));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// How far the look-alike's baseline must move down (up, when negative) to land where the wanted
// face's would. The Windows rasteriser rounds the scaled ascent to whole pixels.
int baselineShift(const LookAlike &alike, const QFont &font)
{
    const double wantedAscent =
        static_cast<double>(alike.winAscent) * font.pixelSize() / alike.unitsPerEm;
    return static_cast<int>(std::lround(wantedAscent)) - QFontMetrics(font).ascent();
}

struct ShiftedFont
{
    QFont font;
    int baselineShift = 0;
};

// The design font and how far its text must move to stand on the named face's baseline.
ShiftedFont shiftedFont(QStringView family, double points, bool bold, bool italic)
{
    const LookAlike *alike = standIn(family);
    const QFont font = fontFor(family, alike, points, bold, italic);
    return {font, alike != nullptr ? baselineShift(*alike, font) : 0};
}

// The label's text as it lays it out: aligned, and wrapped where it wraps.
int textFlags(const QLabel &label)
{
    int flags = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

// Whether the label's text, laid out in that font, lies wholly inside its rectangle: no line
// below its bottom, no word past its side.
bool textFits(const QLabel &label, const QFont &font)
{
    const QRect area = label.contentsRect();
    const QRect needed = QFontMetrics(font).boundingRect(area, textFlags(label), label.text());
    return needed.width() <= area.width() && needed.height() <= area.height();
}

// The largest size below FAILS, a size that does not fit, for which FITS(size) holds, by halving;
// 1 where none does. Each size is tried in the face it finds: the faces a system has, bitmap ones
// above all, may come in a few sizes only.
template<class Fits> int largestFitting(int fails, Fits fits)
{
    int fitting = 1;
    while (fails - fitting > 1) {
        const int middle = (fitting + fails) / 2;
        (fits(middle) ? fitting : fails) = middle;
    }
    return fitting;
}

// The font at the largest pixel size at which the label's text fits.
QFont fittingFont(const QLabel &label, const QFont &font)
{
    const auto sized = [&font](int pixels) {
        QFont resized = font;
        resized.setPixelSize(pixels);
        return resized;
    };
    return sized(largestFitting(font.pixelSize(),
                                [&](int pixels) { return textFits(label, sized(pixels)); }));
}

// Draws a label's text that many pixels lower (higher, when negative) than the label would, and,
// where its font makes the text overflow the label (a face that stands in for none of the design's,
// wider or only in large sizes), in the largest size of it that shows the text whole. The label
// keeps its rectangle and its size hint; its background is painted before this, as ever. Contents
// margins cannot do it: they do not go below zero, and a look-alike may stand taller.
class DesignText : public QObject
{
public:
    DesignText(QLabel &label, int shift)
        : QObject(&label)
        , m_shift(shift)
    {
        setObjectName(u"designText"_s);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto &label = static_cast<QLabel &>(*watched);
        const bool fits = textFits(label, label.font());
        if (fits && m_shift == 0)
            return false;
        // What a label without frame paints for plain text, the shift lower.
        QPainter painter(&label);
        if (!fits)
            painter.setFont(fittingFont(label, label.font()));
        label.style()->drawItemText(&painter, label.contentsRect().translated(0, m_shift),
                                    textFlags(label), label.palette(), label.isEnabled(),
                                    label.text(), label.foregroundRole());
        return true;
    }

private:
    int m_shift;
};

} // namespace

QFont designFont(QStringView family, double points, bool bold, bool italic)
{
    return fontFor(family, standIn(family), points, bold, italic);
}

void setDesignFont(QLabel &label, QStringView family, double points, bool bold, bool italic)
{
    const auto [font, shift] = shiftedFont(family, points, bold, italic);
    label.setFont(font);
    delete label.findChild<QObject *>(u"designText"_s, Qt::FindDirectChildrenOnly);
    label.installEventFilter(new DesignText(label, shift)); // the label owns it
}

void setDesignFont(Field &field, QStringView family, double points, bool bold, bool italic)
{
    const auto [font, shift] = shiftedFont(family, points, bold, italic);
    field.setFont(font);
    field.setBaselineShift(shift);
}

bool buttonTextFits(const QPushButton &button, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.fontMetrics = QFontMetrics(font, &button);
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    // A pixel clear of the bevel all round.
    const QRect area = button.style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, &button)
                           .adjusted(1, 1, -1, -1);
    const QFontMetrics &metrics = option.fontMetrics;
    // The text as shown: "&&" shows an ampersand, a single one marks the access key.
    const QString text = button.text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    // The line is centred in the area both ways; its ink reaches past the advance by the
    // bearings, and the underline lies below the baseline.
    const int width = metrics.horizontalAdvance(shown);
    const int left = area.left() + (area.width() - width) / 2;
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(shown).translated(left, baseline);
    const int underline = baseline + metrics.underlinePos() + metrics.lineWidth();
    return area.contains(ink) && underline <= area.bottom();
}

void keepButtonTextWhole(QPushButton &button)
{
    new Follower(button,
                 {QEvent::FontChange, QEvent::ApplicationFontChange, QEvent::StyleChange,
                  QEvent::Resize, QEvent::Polish},
                 [&button] {
                     const QFont desktop = QApplication::font(&button);
                     if (buttonTextFits(button, desktop)) {
                         if (button.testAttribute(Qt::WA_SetFont))
                             button.setFont(QFont()); // the desktop's own again
                         return;
                     }
                     // Sizes in quarter points, or whole pixels where the desktop gives its font in
                     // pixels; the largest that fits, by halving.
                     const bool pixels = desktop.pixelSize() > 0;
                     const int wanted =
                         pixels ? desktop.pixelSize() : int(std::floor(desktop.pointSizeF() * 4));
                     const auto sized = [&desktop, pixels](int size) {
                         QFont font = desktop;
                         if (pixels)
                             font.setPixelSize(size);
                         else
                             font.setPointSizeF(size / 4.0);
                         return font;
                     };
                     button.setFont(sized(largestFitting(
                         wanted, [&](int size) { return buttonTextFits(button, sized(size)); })));
                 });
}

} // namespace platform
