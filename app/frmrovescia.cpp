// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmrovescia.h"

#include "assets/pictures.h"
#include "forms.h"
#include "frmricorda.h"
#include "platform/placement/desktop.h"
#include "platform/process/closing.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/accessibility.h"
#include "platform/widgets/border.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/field.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::pxRect;
using platform::twips;

namespace app {

namespace {

struct Place
{
    float left;
    float top;
};

// Where each tile stands: 2 rows of 7, a column every 960 twips (15 wider than a tile, so a strip
// of window background shows between columns) and a row every 1440 (so the rows overlap by 15).
// Indexed by control number, not by place: 13 stands top-left and 0 bottom-right. The tiles are
// created, and so stacked, by number, which decides the overlap: the lower tile covers the upper
// one in the five middle columns, the upper covers the lower in the first and the last.
constexpr std::array<Place, 14> tilePlaces{{
    {5760, 1440},
    {960, 0},
    {1920, 0},
    {2880, 0},
    {3840, 0},
    {4800, 0},
    {0, 1440},
    {960, 1440},
    {1920, 1440},
    {2880, 1440},
    {3840, 1440},
    {4800, 1440},
    {5760, 0},
    {0, 0},
}};

constexpr float tileWidth = 945;
constexpr float tileHeight = 1455;

// A control of the window, named and placed.
template<class Control> Control *makeControl(QWidget *parent, const QString &name, QRect geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

platform::Field *makeField(QWidget *parent, const QString &name, QRect geometry,
                           const QString &design, Qt::Alignment alignment)
{
    auto *field = makeControl<platform::Field>(parent, name, geometry);
    field->setText(design);
    field->setAlignment(alignment);
    platform::setForeColour(*field, platform::white);
    return field;
}

QLabel *makePlate(QWidget *parent, int index, float left, float top, const QString &text)
{
    auto *plate =
        makeControl<QLabel>(parent, u"lblTarghetta(%1)"_s.arg(index), pxRect(left, top, 0, 0));
    plate->setText(text);
    plate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setForeColour(*plate, platform::white);
    return plate;
}

} // namespace

FrmRovescia::FrmRovescia(platform::Runtime &runtime, platform::Desktop &desktop, QWidget *parent)
    // A normal window, not a dialog: some managers (Mutter) put a dialog without a real owner in
    // the task bar whatever it asks. Fixed size and no minimise or maximise box all the same.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_runtime(runtime)
    , m_desktop(desktop)
    , m_placement(*this, desktop)
{
    setObjectName(u"frmRovescia"_s);
    setWindowTitle(u"CountDown"_s);
    setWindowIcon(assets::compiledIcon(u"orologio.ico"));
    setGeometry(pxRect(2910, 2640, 6645, 2850));
    desktop.keepOffTaskbar(*this);

    const QPixmap tile = assets::compiledPicture(u"crocifisso.jpg");
    for (std::size_t i = 0; i < Image1.size(); ++i) {
        auto *image = makeControl<platform::Picture>(
            this, u"Image1(%1)"_s.arg(i),
            pxRect(tilePlaces[i].left, tilePlaces[i].top, tileWidth, tileHeight));
        image->setPicture(tile);
        platform::setDecorative(*image);
        Image1[i] = image;
    }

    // Label text always starts at the top; alignment is only across.
    using countdown::Field;
    const auto centred = Qt::AlignHCenter | Qt::AlignTop;
    lblGiorni =
        makeField(this, u"lblGiorni"_s, pxRect(fieldRect(Field::Giorni)), u"000"_s, centred);
    lblOre = makeField(this, u"lblOre"_s, pxRect(fieldRect(Field::Ore)), u"00"_s, centred);
    lblMinuti = makeField(this, u"lblMinuti"_s, pxRect(fieldRect(Field::Minuti)), u"00"_s, centred);
    lblSecondi =
        makeField(this, u"lblSecondi"_s, pxRect(fieldRect(Field::Secondi)), u"00"_s, centred);
    // Siblings paint in the order they are made, so every control is made in its paint order,
    // back to front; the form has the tenths' plate under the seconds', hence 4 before 3.
    lblTarghetta[0] = makePlate(this, 0, 645, 585, u"Giorni"_s);
    lblTarghetta[1] = makePlate(this, 1, 2565, 585, u"Ore"_s);
    lblTarghetta[2] = makePlate(this, 2, 3405, 585, u"Minuti"_s);
    lblTarghetta[4] = makePlate(this, 4, 5445, 585, u"Decimi"_s);
    lblTarghetta[3] = makePlate(this, 3, 4365, 585, u"Secondi"_s);
    lblDecimi = makeField(this, u"lblDecimi"_s, pxRect(fieldRect(Field::Decimi)), u"0"_s,
                          Qt::AlignLeft | Qt::AlignTop);
    // Ten texts, one each tick: each is drawn once, then copied.
    lblDecimi->setKeptLooks(10);
    Label6 = makeControl<platform::Border>(this, u"Label6"_s, pxRect(5565, 945, 495, 615));
    platform::setForeColour(*Label6, platform::white);
    Label2 = makeControl<platform::Border>(this, u"Label2"_s, pxRect(fieldRect(Field::Giorni)));
    Label3 = makeControl<platform::Border>(this, u"Label3"_s, pxRect(fieldRect(Field::Ore)));
    Label4 = makeControl<platform::Border>(this, u"Label4"_s, pxRect(fieldRect(Field::Minuti)));
    Label5 = makeControl<platform::Border>(this, u"Label5"_s, pxRect(fieldRect(Field::Secondi)));

    Label1 = makeControl<QLabel>(this, u"Label1"_s, pxRect(960, 1920, 4800, 690));
    Label1->setText(u"Calcolo logaritmico del tempo mancante alla Sua dipartita"_s);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    platform::setForeColour(*Label1, platform::highlightedText);

    // The caption follows the scheme, and the frames are drawn from it, over the tiles' dark
    // ground: a scheme whose highlighted text is dark, or whose frames are, would hide them.
    const QColor ground = platform::groundColour(tile.toImage());
    platform::keepTextReadable(*Label1, ground, 3);
    for (platform::Border *frame : {Label2, Label3, Label4, Label5, Label6})
        platform::keepFrameVisible(*frame, ground, 3);

    // Screen readers name each field after its plate and read its digits as its value; the
    // tiles and the empty frames are nothing to them.
    platform::setAccessibleWindow(*this, platform::WindowRole::main);
    for (platform::Border *frame : {Label2, Label3, Label4, Label5, Label6})
        platform::setDecorative(*frame);
    const std::array fields{lblGiorni, lblOre, lblMinuti, lblSecondi, lblDecimi};
    for (std::size_t i = 0; i < fields.size(); ++i)
        platform::setAccessibleField(*fields[i], lblTarghetta[i]->text());

    MMTimer1 = new QTimer(this);
    MMTimer1->setObjectName(u"MMTimer1"_s);
    MMTimer1->setTimerType(Qt::PreciseTimer);
    MMTimer1->setInterval(countdown::tickInterval);
    connect(MMTimer1, &QTimer::timeout, this, [this] {
        // The fields the tick changed are painted once it has written them all.
        const platform::Field::Hold paintAfterTheTick;
        MMTimer1_Timer();
    });

    Form_Load();
}

void FrmRovescia::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Matching and loading the fonts takes longer than the window manager needs to map the
    // window. Done once the map request is out, it fills that wait instead of adding to it; the
    // window's first frame still comes after it. The program shows the window once; a spontaneous
    // show is the window system's, on a restore.
    if (!event->spontaneous()) {
        QTimer::singleShot(0, this, &FrmRovescia::setDesignFonts);
        // A normal window is not given the focus by every manager on its own (openbox gives it
        // to dialogs only); the program's first window takes it, as the user just started it.
        m_desktop.activate(*this);
    }
}

void FrmRovescia::setDesignFonts()
{
    for (platform::Field *field : {lblGiorni, lblOre, lblMinuti, lblSecondi})
        platform::setDesignFont(*field, u"Arial Black", 21.75, false, true);
    platform::setDesignFont(*lblDecimi, u"Arial Black", 15.75, false, true);
    for (QLabel *plate : lblTarghetta) {
        platform::setDesignFont(*plate, u"Times New Roman", 14.25, false, false);
        plate->adjustSize(); // the plates size themselves to their text
    }
    platform::setDesignFont(*Label1, u"Times New Roman", 14.25, true, true);
}

void FrmRovescia::Form_Load()
{
    setOuterSize(twips(Image1[0]->width()) * 7, twips(Image1[0]->height()) * 2 + 360);
    const QRect screen = m_desktop.screenGeometry();
    setOuterPosition(std::floor((twips(screen.width()) - outerWidth()) / 2),
                     std::floor((twips(screen.height()) - outerHeight()) / 2));
    Sorteggia();
}

void FrmRovescia::Colora(const std::uint32_t &col)
{
    for (QWidget *caption : std::initializer_list<QWidget *>{lblGiorni, lblOre, lblMinuti,
                                                             lblSecondi, lblDecimi, Label1})
        platform::setForeColour(*caption, col);
    for (QLabel *plate : lblTarghetta)
        platform::setForeColour(*plate, col);
    platform::setBackColour(*Label6, col);
}

float FrmRovescia::outerWidth() const
{
    const QMargins frame = m_placement.frame();
    return twips(width() + frame.left() + frame.right());
}

float FrmRovescia::outerHeight() const
{
    const QMargins frame = m_placement.frame();
    return twips(height() + frame.top() + frame.bottom());
}

void FrmRovescia::setOuterSize(float width, float height)
{
    // No frame is known yet: the whole outer size is the client's for now.
    m_outerSize = QSize(platform::px(width), platform::px(height));
    setFixedSize(m_outerSize);
}

void FrmRovescia::setOuterPosition(float left, float top)
{
    m_outerLeft = left;
    m_outerTop = top;
    const QPoint corner =
        m_desktop.screenGeometry().topLeft() + QPoint(platform::px(left), platform::px(top));
    m_placement.placeOuter(QRect(corner, m_outerSize), contentSize());
}

// The client area the count needs: the fields in their frames, from the window's corner. A window
// manager's frame leaves more; a tall title bar may cut the caption below them (ctwm's takes 45
// pixels), as the right edge always cuts the last tiles.
QSize FrmRovescia::contentSize() const
{
    QRect content;
    for (const QWidget *shown :
         std::initializer_list<const QWidget *>{lblGiorni, lblOre, lblMinuti, lblSecondi, lblDecimi,
                                                Label2, Label3, Label4, Label5, Label6})
        content |= shown->geometry();
    return {content.x() + content.width(), content.y() + content.height()};
}

void FrmRovescia::closeEvent(QCloseEvent *event)
{
    std::int16_t Cancel = 0;
    Form_QueryUnload(Cancel, platform::unloadMode(*event));
    if (Cancel != 0) {
        event->ignore();
        return;
    }
    // The timer goes with the window: no tick after the close.
    MMTimer1->stop();
    event->accept();
}

void FrmRovescia::Form_QueryUnload(std::int16_t &Cancel, std::int16_t UnloadMode)
{
    Q_UNUSED(Cancel)
    if (UnloadMode < platform::UnloadMode::appWindows) {
        FrmRicorda &tips = forms().frmRicorda();
        tips.show();
        m_desktop.activate(tips);
    }
}

void FrmRovescia::MMTimer1_Timer()
{
    Decrementa();
}

void FrmRovescia::Sorteggia()
{
    countdown::sorteggia(*this, m_runtime);
}

void FrmRovescia::Decrementa()
{
    countdown::decrementa(*this, m_runtime);
}

platform::Field *FrmRovescia::control(countdown::Field field) const
{
    switch (field) {
    case countdown::Field::Giorni:
        return lblGiorni;
    case countdown::Field::Ore:
        return lblOre;
    case countdown::Field::Minuti:
        return lblMinuti;
    case countdown::Field::Secondi:
        return lblSecondi;
    case countdown::Field::Decimi:
        break;
    }
    return lblDecimi;
}

QString FrmRovescia::text(countdown::Field field) const
{
    return control(field)->text();
}

void FrmRovescia::setText(countdown::Field field, const QString &text)
{
    // A field that changes is painted and flushed on its own: at once, or when the tick's
    // Field::Hold ends. Flushed together, two fields would reach the X server as one copy of the
    // box around both, and the server reports (and a compositor redraws) that whole box.
    control(field)->setText(text);
}

void FrmRovescia::setTimerEnabled(bool enabled)
{
    if (enabled)
        MMTimer1->start();
    else
        MMTimer1->stop();
}

} // namespace app
