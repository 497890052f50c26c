// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colours.h"

#include "follow.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace platform {

namespace {

// The palette role that stands for a scheme entry, or nothing for a plain colour.
std::optional<QPalette::ColorRole> schemeRole(std::uint32_t value)
{
    if ((value & 0x80000000u) == 0)
        return std::nullopt;
    switch (value & 0xFFu) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlighted item
        return QPalette::Highlight;
    case 14: // text of a highlighted item
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 18: // button text
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

QColor plainColour(std::uint32_t value)
{
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

namespace {

// A scheme entry makes the widget draw with the palette role that stands for it; a plain colour
// goes into the widget's palette under `plain`, the role it then draws with.
void setColour(QWidget &widget, std::uint32_t value, QPalette::ColorRole plain,
               void (QWidget::*drawWith)(QPalette::ColorRole))
{
    const std::optional<QPalette::ColorRole> role = schemeRole(value);
    if (!role) {
        QPalette palette = widget.palette();
        palette.setColor(plain, plainColour(value));
        widget.setPalette(palette);
    }
    (widget.*drawWith)(role.value_or(plain));
}

} // namespace

void setForeColour(QWidget &widget, std::uint32_t value)
{
    setColour(widget, value, QPalette::WindowText, &QWidget::setForegroundRole);
}

void setBackColour(QWidget &widget, std::uint32_t value)
{
    setColour(widget, value, QPalette::Window, &QWidget::setBackgroundRole);
}

namespace {

double channel(double value)
{
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The linear value of each 8-bit channel, worked out once: ordering the thousands of pixels of a
// tile with a power for each channel at each comparison was a quarter of the start-up's work.
const std::array<double, 256> &channels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (std::size_t v = 0; v < values.size(); ++v)
            values[v] = channel(double(v));
        return values;
    }();
    return table;
}

double luminance(QRgb rgb, const std::array<double, 256> &linear)
{
    return 0.2126 * linear[qRed(rgb)] + 0.7152 * linear[qGreen(rgb)] + 0.0722 * linear[qBlue(rgb)];
}

double luminance(QRgb rgb)
{
    return luminance(rgb, channels());
}

double luminance(const QColor &colour)
{
    return luminance(colour.toRgb().rgb());
}

QColor blend(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

// Black or white, whichever stands out more.
QColor farthestFrom(const QColor &background)
{
    const QColor dark(Qt::black);
    const QColor light(Qt::white);
    return contrastRatio(dark, background) >= contrastRatio(light, background) ? dark : light;
}

constexpr std::array<QPalette::ColorGroup, 3> groups{QPalette::Active, QPalette::Inactive,
                                                     QPalette::Disabled};

// The colour itself where it stands out that far from the background; otherwise black or white,
// whichever stands out more.
QColor readableOn(const QColor &colour, const QColor &background, double ratio)
{
    return contrastRatio(colour, background) >= ratio ? colour : farthestFrom(background);
}

// The colour itself where it stands out that far from the background; otherwise the colour moved
// towards `towards` just far enough, or `towards` itself where nothing nearer reaches it.
QColor nearestReadableOn(const QColor &colour, const QColor &background, double ratio,
                         const QColor &towards)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    if (contrastRatio(towards, background) < ratio)
        return towards;
    // On the way the contrast falls while the colour nears the background's brightness and grows
    // once past it: the shares that reach the ratio are those above one, found by halving.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        (contrastRatio(blend(colour, towards, middle), background) >= ratio ? high : low) = middle;
    }
    return blend(colour, towards, high);
}

// A scheme reaches a widget as a palette change; a style draws its own way.
Follower *followScheme(QWidget &widget, std::function<void()> apply)
{
    return new Follower(widget, {QEvent::PaletteChange, QEvent::StyleChange}, std::move(apply));
}

// The colours of a palette's role as the scheme gives them, where this program took the role
// over; as the widget has them otherwise.
struct TakenRole
{
    std::array<bool, groups.size()> taken{};

    QColor source(const QWidget &widget, std::size_t group, QPalette::ColorRole role) const
    {
        return taken[group] ? QApplication::palette(&widget).color(groups[group], role)
                            : widget.palette().color(groups[group], role);
    }

    // Whether the palette changed.
    bool write(QPalette &palette, std::size_t group, QPalette::ColorRole role, const QColor &colour)
    {
        if (palette.color(groups[group], role) == colour)
            return false;
        if (!palette.isBrushSet(groups[group], role))
            taken[group] = true;
        palette.setColor(groups[group], role, colour);
        return true;
    }
};

// The best contrast any pixel of the frame's line reaches over the ground, as the style draws it
// with that palette.
double lineContrast(const QFrame &frame, const QPalette &palette, const QColor &ground)
{
    // A small stand-in is drawn, not the frame: a frame may count its paintings, and a line's
    // colours do not depend on its length.
    QFrame probe;
    probe.setStyle(frame.style());
    probe.setFrameStyle(frame.frameStyle());
    probe.setLineWidth(frame.lineWidth());
    probe.setMidLineWidth(frame.midLineWidth());
    probe.setPalette(palette);
    const QSize size = frame.size().boundedTo(QSize(12, 12));
    probe.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    probe.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrastRatio(QColor(line[x]), ground));
    }
    return best;
}

// The roles a style may draw a frame's line from.
constexpr std::array<QPalette::ColorRole, 9> frameRoles{
    QPalette::Window, QPalette::WindowText, QPalette::Light,  QPalette::Midlight, QPalette::Mid,
    QPalette::Dark,   QPalette::Shadow,     QPalette::Button, QPalette::Base};

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor groundColour(const QImage &picture)
{
    // The picture's own copy is ordered in place: 32-bit scan lines hold whole pixels and no more.
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const std::ptrdiff_t count = std::ptrdiff_t(rgb.width()) * rgb.height();
    if (count == 0)
        return {};
    Q_ASSERT(rgb.bytesPerLine() == qsizetype(rgb.width()) * 4);
    auto *first = reinterpret_cast<QRgb *>(rgb.bits());
    QRgb *middle = first + count / 2;
    const std::array<double, 256> &linear = channels();
    std::nth_element(first, middle, first + count, [&linear](QRgb a, QRgb b) {
        return luminance(a, linear) < luminance(b, linear);
    });
    return {*middle};
}

void keepTextReadable(QWidget &control, const QColor &background, double ratio)
{
    followScheme(control, [&control, background, ratio, role = TakenRole()]() mutable {
        QPalette palette = control.palette();
        const QPalette::ColorRole text = control.foregroundRole();
        bool changed = false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // A colour the program gives is its own choice; the scheme's is checked.
            if (palette.isBrushSet(groups[g], text) && !role.taken[g])
                continue;
            changed |= role.write(palette, g, text,
                                  readableOn(role.source(control, g, text), background, ratio));
        }
        if (changed)
            control.setPalette(palette);
    });
}

void keepFrameVisible(QFrame &frame, const QColor &ground, double ratio)
{
    followScheme(frame, [&frame, ground, ratio, taken = std::map<int, TakenRole>()]() mutable {
        QPalette scheme = frame.palette();
        for (QPalette::ColorRole r : frameRoles)
            for (std::size_t g = 0; g < groups.size(); ++g)
                scheme.setColor(groups[g], r, taken[r].source(frame, g, r));
        // Lighter or darker, whichever the ground leaves more room for, a step at a time from the
        // scheme's own colours until the line shows.
        const QColor towards = farthestFrom(ground);
        QPalette palette = scheme;
        for (int step = 0; step <= 8 && lineContrast(frame, palette, ground) < ratio; ++step) {
            palette = scheme;
            for (QPalette::ColorRole r : frameRoles)
                for (QPalette::ColorGroup g : groups)
                    palette.setColor(g, r, blend(scheme.color(g, r), towards, (step + 1) / 8.0));
        }
        QPalette written = frame.palette();
        bool changed = false;
        for (QPalette::ColorRole r : frameRoles)
            for (std::size_t g = 0; g < groups.size(); ++g)
                changed |= taken[r].write(written, g, r, palette.color(groups[g], r));
        if (changed)
            frame.setPalette(written);
    });
}

void keepGreyedTextVisible(QPushButton &button, double ratio)
{
    followScheme(button, [&button, ratio, role = TakenRole()]() mutable {
        constexpr std::size_t disabled = 2;
        static_assert(groups[disabled] == QPalette::Disabled);
        QPalette palette = button.palette();
        const QColor face = palette.color(QPalette::Disabled, QPalette::Button);
        const QColor normal =
            readableOn(palette.color(QPalette::Active, QPalette::ButtonText), face, ratio);
        if (role.write(palette, disabled, QPalette::ButtonText,
                       nearestReadableOn(role.source(button, disabled, QPalette::ButtonText), face,
                                         ratio, normal)))
            button.setPalette(palette);
    });
}

} // namespace platform
