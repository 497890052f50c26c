// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture the program ships: the window background tile, the two icons, the tip
// bulb and the desktop menu icons. Run it with the folder to write into; the output depends on
// nothing but this file, so the committed pictures can be checked against a fresh run.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QSaveFile>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The standard 16-colour Windows palette, in index order.
constexpr std::array<QRgb, 16> palette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};
constexpr QRgb black = palette[0];
constexpr QRgb cyan = palette[14];
constexpr QRgb grey = palette[8];
constexpr QRgb silver = palette[7];
constexpr QRgb red = palette[9];
constexpr QRgb yellow = palette[11];
constexpr QRgb blue = palette[12];
constexpr QRgb white = palette[15];
constexpr QRgb clear = 0x00000000;

// 72 dpi, written into the JPEG and PNG headers; fixed so the files do not depend on defaults.
constexpr int dotsPerMeter = 2835;

// ---------------------------------------------------------------------------------------------
// Pictures as stacks of filled shapes, painted bottom to top.

struct Layer
{
    QPainterPath path;
    QRgb colour;
};
using Picture = std::vector<Layer>;

QPainterPath outline(const QPainterPath &path, double width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath result = stroker.createStroke(path);
    result.setFillRule(Qt::WindingFill);
    return result;
}

QPainterPath segment(QPointF a, QPointF b, double width, Qt::PenCapStyle cap)
{
    QPainterPath line(a);
    line.lineTo(b);
    return outline(line, width, cap);
}

QPainterPath disc(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Hard edges for the small palette pictures: a pixel takes the colour of the topmost shape that
// holds its centre. QPainter without antialiasing decides edge pixels less predictably, and at
// 16 pixels every one of them shows.
QImage paintHard(const Picture &picture, int size, QRgb ground)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QPointF centre(x + 0.5, y + 0.5);
            // The topmost layer that covers the pixel's centre gives its colour.
            const auto layer = std::find_if(picture.rbegin(), picture.rend(), [&](const Layer &l) {
                return l.path.contains(centre);
            });
            const QRgb colour = layer == picture.rend() ? ground : layer->colour;
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

QImage paintSmooth(const Picture &picture, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Layer &layer : picture)
        painter.fillPath(layer.path, QColor::fromRgba(layer.colour));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------------------------
// The clock, shared by the window icon, the menu icons and the SVG.

struct ClockDesign
{
    double centre;               // both coordinates of the centre
    double outer;                // outer radius of the rim
    double rim;                  // rim thickness
    double strokeFrom, strokeTo; // marks at 12, 3, 6 and 9, as distances from the centre
    double strokeWidth;
    double dotDistance, dotRadius; // the other eight marks
    double hourLength, hourWidth;
    double minuteLength, minuteWidth;
    double secondLength, secondTail, secondWidth;
    double hub;    // radius of the red cap over the hands
    bool snapDots; // put dots on the pixel grid so each is a clean blob
};

// Ten past ten and thirty-five seconds: the usual shop-window time, with the three hands apart.
constexpr double hourAngle = 305.0;
constexpr double minuteAngle = 60.0;
constexpr double secondAngle = 210.0;

ClockDesign clockDesign(int size)
{
    // At 16 pixels the face is 15 wide around a centre pixel, so that one pixel marks and hands
    // can run through the middle.
    if (size == 16)
        return {7.5, 7.5, 2.1, 5.5, 3.5, 1.0, 4.8, 0.5, 2.7,
                1.3, 3.0, 1.1, 4.3, 0.0, 1.0, 0.6, true};
    // Drawn in units of a 32 pixel icon; other sizes scale it.
    const double k = size / 32.0;
    return {16.0 * k, 16.0 * k, 3.0 * k, 12.0 * k, 8.0 * k, 2.0 * k, 10.5 * k, 1.05 * k,  7.0 * k,
            3.0 * k,  9.6 * k,  2.0 * k, 12.0 * k, 3.0 * k, 1.0 * k, 1.6 * k,  size == 32};
}

struct ClockShape
{
    enum Kind { Disc, Bar, Rod } kind; // Bar has flat ends, Rod round ones
    QPointF a, b;                      // centre, or both ends
    double width;                      // diameter for a Disc
    QRgb colour;
};

QPointF polar(double centre, double angleDegrees, double distance)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return {centre + distance * std::sin(a), centre - distance * std::cos(a)};
}

std::vector<ClockShape> clockShapes(int size)
{
    const ClockDesign d = clockDesign(size);
    const double c = d.centre;
    const QPointF centre(c, c);
    std::vector<ClockShape> shapes;
    shapes.push_back({ClockShape::Disc, centre, centre, 2 * d.outer, black});
    shapes.push_back({ClockShape::Disc, centre, centre, 2 * (d.outer - d.rim), white});
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * 30.0;
        if (hour % 3 == 0) {
            shapes.push_back({ClockShape::Bar, polar(c, angle, d.strokeFrom),
                              polar(c, angle, d.strokeTo), d.strokeWidth, black});
        } else {
            QPointF at = polar(c, angle, d.dotDistance);
            if (d.snapDots) {
                // A dot of one pixel sits on a pixel centre, a larger one on a pixel corner.
                const double offset = d.dotRadius < 1.0 ? 0.5 : 0.0;
                at = {std::floor(at.x() + 0.5 - offset) + offset,
                      std::floor(at.y() + 0.5 - offset) + offset};
            }
            shapes.push_back({ClockShape::Disc, at, at, 2 * d.dotRadius, black});
        }
    }
    shapes.push_back(
        {ClockShape::Rod, centre, polar(c, hourAngle, d.hourLength), d.hourWidth, black});
    shapes.push_back(
        {ClockShape::Rod, centre, polar(c, minuteAngle, d.minuteLength), d.minuteWidth, black});
    shapes.push_back({ClockShape::Rod, polar(c, secondAngle + 180.0, d.secondTail),
                      polar(c, secondAngle, d.secondLength), d.secondWidth, red});
    shapes.push_back({ClockShape::Disc, centre, centre, 2 * d.hub, red});
    return shapes;
}

Picture clockPicture(int size)
{
    Picture picture;
    for (const ClockShape &shape : clockShapes(size)) {
        switch (shape.kind) {
        case ClockShape::Disc:
            picture.push_back({disc(shape.a, shape.width / 2), shape.colour});
            break;
        case ClockShape::Bar:
            picture.push_back({segment(shape.a, shape.b, shape.width, Qt::FlatCap), shape.colour});
            break;
        case ClockShape::Rod:
            picture.push_back({segment(shape.a, shape.b, shape.width, Qt::RoundCap), shape.colour});
            break;
        }
    }
    return picture;
}

QString clockSvg(int size)
{
    const auto n = [](double v) { return QString::number(v, 'g', 6); };
    const auto colour = [](QRgb rgb) { return QColor(rgb).name(); };
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n";
    for (const ClockShape &shape : clockShapes(size)) {
        if (shape.kind == ClockShape::Disc) {
            out << "  <circle cx=\"" << n(shape.a.x()) << "\" cy=\"" << n(shape.a.y()) << "\" r=\""
                << n(shape.width / 2) << "\" fill=\"" << colour(shape.colour) << "\"/>\n";
        } else {
            out << "  <line x1=\"" << n(shape.a.x()) << "\" y1=\"" << n(shape.a.y()) << "\" x2=\""
                << n(shape.b.x()) << "\" y2=\"" << n(shape.b.y()) << "\" stroke=\""
                << colour(shape.colour) << "\" stroke-width=\"" << n(shape.width)
                << "\" stroke-linecap=\"" << (shape.kind == ClockShape::Bar ? "butt" : "round")
                << "\"/>\n";
        }
    }
    out << "</svg>\n";
    out.flush();
    return svg;
}

// ---------------------------------------------------------------------------------------------
// The tip icon: a speech bubble holding a question mark.

struct BubbleDesign
{
    QRectF body;
    double corner = 0;
    std::array<QPointF, 4> tail; // joins the body's lower edge, tip at the bottom
    std::array<QPointF, 7> hook; // the question mark's curve and stem: a start and two curves
    double hookWidth = 0;
    QPointF dot;
    double dotRadius = 0;
    double line = 0;   // outline width
    double shadow = 0; // how far the shadow falls right and down
};

// Coordinates in pixels of the size being drawn; edges run through pixel centres so a one pixel
// outline lands on whole pixels.
constexpr BubbleDesign bubble16 = {
    {0.5, 0.5, 13.0, 10.0},
    3.5,
    {{{5.0, 10.0}, {9.0, 10.0}, {6.0, 14.5}, {5.5, 14.5}}},
    {{{5.0, 4.2}, {5.0, 2.0}, {9.0, 2.0}, {9.0, 4.0}, {9.0, 5.2}, {7.5, 5.4}, {7.5, 6.5}}},
    1.6,
    {7.5, 8.5},
    0.6,
    1.0,
    1.0};
constexpr BubbleDesign bubble32 = {{1.5, 1.5, 26.0, 20.0},
                                   7.0,
                                   {{{10.5, 20.0}, {17.5, 20.0}, {12.0, 28.5}, {11.0, 28.5}}},
                                   {{{10.0, 8.5},
                                     {10.0, 3.6},
                                     {18.5, 3.6},
                                     {18.5, 8.0},
                                     {18.5, 10.8},
                                     {14.5, 11.0},
                                     {14.5, 14.0}}},
                                   3.0,
                                   {14.5, 17.5},
                                   1.5,
                                   2.0,
                                   2.0};

Picture bubblePicture(int size)
{
    const BubbleDesign &d = size < 24 ? bubble16 : bubble32;
    QPainterPath body;
    body.addRoundedRect(d.body, d.corner, d.corner);
    body = body.united(polygon({d.tail[0], d.tail[1], d.tail[2], d.tail[3]}));
    QPainterPath hook(d.hook[0]);
    hook.cubicTo(d.hook[1], d.hook[2], d.hook[3]);
    hook.cubicTo(d.hook[4], d.hook[5], d.hook[6]);

    Picture picture;
    picture.push_back({body.translated(d.shadow, d.shadow), grey});
    picture.push_back({body, white});
    picture.push_back({outline(body, d.line), black});
    picture.push_back({outline(hook, d.hookWidth, Qt::FlatCap), blue});
    picture.push_back({disc(d.dot, d.dotRadius), blue});
    return picture;
}

// ---------------------------------------------------------------------------------------------
// The tip bulb: a light bulb with an exclamation mark, in front of a diamond, on white.

Picture bulbPicture()
{
    Picture picture;
    const QPainterPath diamond = polygon({{16.0, 0.5}, {31.5, 16.0}, {16.0, 31.5}, {0.5, 16.0}});
    picture.push_back({diamond, black});
    picture.push_back({polygon({{16.0, 3.0}, {29.0, 16.0}, {16.0, 29.0}, {3.0, 16.0}}), cyan});

    QPainterPath glass;
    glass.addEllipse(QPointF(16.0, 11.0), 8.5, 8.5);
    glass = glass.united(polygon({{9.5, 15.0}, {22.5, 15.0}, {20.0, 22.0}, {12.0, 22.0}}));
    picture.push_back({glass, yellow});
    picture.push_back({outline(glass, 1.0), black});
    // A highlight on the glass, top left.
    QPainterPath shine;
    shine.moveTo(11.0, 11.5);
    shine.cubicTo(11.0, 8.5, 12.5, 6.5, 14.5, 5.8);
    picture.push_back({outline(shine, 1.2), white});

    picture.push_back({segment({16.0, 6.0}, {16.0, 14.0}, 2.0, Qt::FlatCap), black});
    picture.push_back({disc({16.0, 17.0}, 1.05), black});

    const QRectF base(12.0, 22.0, 8.0, 6.0);
    QPainterPath basePath;
    basePath.addRect(base);
    picture.push_back({basePath, silver});
    for (double y : {23.5, 25.5})
        picture.push_back({segment({12.0, y}, {20.0, y}, 1.0, Qt::FlatCap), grey});
    picture.push_back({outline(basePath, 1.0, Qt::SquareCap), black});
    picture.push_back({polygon({{13.5, 28.0}, {18.5, 28.0}, {17.5, 29.5}, {14.5, 29.5}}), black});
    return picture;
}

// ---------------------------------------------------------------------------------------------
// The window background tile: an ornate gilded crucifix on a dark ground.

constexpr int tileWidth = 63;
constexpr int tileHeight = 97;
constexpr int jpegQuality = 90;

QPainterPath trefoil(QPointF tip, QPointF direction, double lobe)
{
    // Three lobes at the end of an arm: one straight on, two to the sides.
    const QPointF side(-direction.y(), direction.x());
    QPainterPath path;
    path.addEllipse(tip, lobe, lobe);
    const QPointF back = tip - direction * (lobe * 1.25);
    path.addEllipse(back + side * (lobe * 1.15), lobe * 0.95, lobe * 0.95);
    path.addEllipse(back - side * (lobe * 1.15), lobe * 0.95, lobe * 0.95);
    path.setFillRule(Qt::WindingFill);
    return path;
}

QImage crucifix()
{
    QImage image(tileWidth, tileHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Dark ground, warmer in the middle and falling off to the edges.
    const QPointF mid(tileWidth / 2.0, tileHeight / 2.0);
    QRadialGradient ground(mid, tileHeight * 0.62);
    ground.setColorAt(0.0, QColor(0x3a, 0x1c, 0x16));
    ground.setColorAt(0.55, QColor(0x22, 0x10, 0x0e));
    ground.setColorAt(1.0, QColor(0x08, 0x04, 0x05));
    p.fillRect(image.rect(), ground);

    const double cx = tileWidth / 2.0;
    const double barY = 31.0;
    const double beam = 7.0;
    const double lobe = 4.2;
    const QPointF top(cx, 10.0), bottom(cx, 84.0), left(10.0, barY), right(tileWidth - 10.0, barY);

    // A faint glow behind the crossing.
    QRadialGradient glow(QPointF(cx, barY), 22.0);
    glow.setColorAt(0.0, QColor(0xd8, 0xa0, 0x50, 70));
    glow.setColorAt(1.0, QColor(0xd8, 0xa0, 0x50, 0));
    p.fillRect(image.rect(), glow);

    QPainterPath cross;
    cross.addRect(QRectF(cx - beam / 2, top.y(), beam, bottom.y() - top.y()));
    cross.addRect(QRectF(left.x(), barY - beam / 2, right.x() - left.x(), beam));
    cross.addPath(trefoil(top, {0, -1}, lobe));
    cross.addPath(trefoil(bottom, {0, 1}, lobe));
    cross.addPath(trefoil(left, {-1, 0}, lobe));
    cross.addPath(trefoil(right, {1, 0}, lobe));
    cross.addEllipse(QPointF(cx, barY), 6.0, 6.0);
    cross.setFillRule(Qt::WindingFill);
    cross = cross.simplified();

    // A stepped foot so the cross stands rather than floats.
    QPainterPath foot;
    foot.addRect(QRectF(cx - 9.0, 89.0, 18.0, 3.0));
    foot.addRect(QRectF(cx - 6.0, 86.0, 12.0, 3.5));
    foot = foot.simplified();

    // Shadow, then the gilding lit from the top left, then a dark rim and a bright edge.
    p.fillPath(cross.translated(1.2, 1.5), QColor(0, 0, 0, 140));
    p.fillPath(foot.translated(1.2, 1.5), QColor(0, 0, 0, 140));
    QLinearGradient gold(QPointF(0, 0), QPointF(tileWidth, tileHeight));
    gold.setColorAt(0.0, QColor(0xff, 0xe6, 0x9a));
    gold.setColorAt(0.35, QColor(0xe0, 0xaa, 0x40));
    gold.setColorAt(0.7, QColor(0xa8, 0x6c, 0x1e));
    gold.setColorAt(1.0, QColor(0x6a, 0x3e, 0x12));
    p.fillPath(cross, gold);
    p.fillPath(foot, gold);
    p.strokePath(cross, QPen(QColor(0x4a, 0x28, 0x0a), 0.8));
    p.strokePath(foot, QPen(QColor(0x4a, 0x28, 0x0a), 0.8));

    // An engraved line down the middle of the beams.
    const QPen groove(QColor(0x8a, 0x58, 0x18, 200), 0.9);
    p.setPen(groove);
    p.drawLine(QPointF(cx, top.y() + 1.0), QPointF(cx, bottom.y() - 1.0));
    p.drawLine(QPointF(left.x() + 1.0, barY), QPointF(right.x() - 1.0, barY));

    // Jewels in the lobes' centres and at the crossing.
    const auto jewel = [&p](QPointF at, double r, QColor colour) {
        QRadialGradient g(at - QPointF(r * 0.4, r * 0.4), r * 1.4);
        g.setColorAt(0.0, colour.lighter(170));
        g.setColorAt(1.0, colour.darker(180));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    };
    for (QPointF tip : {top, bottom, left, right})
        jewel(tip, 1.7, QColor(0x9a, 0x12, 0x16));

    // The plate above the head, with two dark dashes for its letters.
    const QRectF plate(cx - 6.5, 16.5, 13.0, 5.0);
    p.setBrush(QColor(0xf2, 0xe4, 0xc0));
    p.setPen(QPen(QColor(0x5a, 0x34, 0x10), 0.7));
    p.drawRect(plate);
    p.setPen(QPen(QColor(0x5a, 0x34, 0x10), 1.0));
    for (double x : {cx - 4.5, cx - 1.5, cx + 1.5, cx + 4.5})
        p.drawLine(QPointF(x - 0.8, 19.0), QPointF(x + 0.8, 19.0));

    // The corpus, pale as old ivory: arms along the bar, the body down the beam.
    const QColor ivory(0xf4, 0xe8, 0xd0);
    const QColor ivoryShade(0xb8, 0xa0, 0x7c);
    QPainterPath body;
    // Traced down the left side and back up the right: hand, armpit, chest, waist, hip, knee,
    // ankle, feet.
    body.moveTo(cx - 18.0, barY - 1.2);
    body.cubicTo(cx - 10.0, barY - 0.8, cx - 5.5, barY - 0.2, cx - 3.0, barY + 0.6);
    body.cubicTo(cx - 3.6, barY + 4.0, cx - 3.4, barY + 8.0, cx - 2.3, barY + 12.0);
    body.cubicTo(cx - 3.0, barY + 15.0, cx - 2.8, barY + 19.0, cx - 2.2, barY + 23.0);
    body.cubicTo(cx - 2.4, barY + 26.0, cx - 1.6, barY + 29.0, cx - 1.3, barY + 31.0);
    body.lineTo(cx - 0.8, barY + 34.5);
    body.lineTo(cx + 0.8, barY + 34.5);
    body.lineTo(cx + 1.3, barY + 31.0);
    body.cubicTo(cx + 1.6, barY + 29.0, cx + 2.4, barY + 26.0, cx + 2.2, barY + 23.0);
    body.cubicTo(cx + 2.8, barY + 19.0, cx + 3.0, barY + 15.0, cx + 2.3, barY + 12.0);
    body.cubicTo(cx + 3.4, barY + 8.0, cx + 3.6, barY + 4.0, cx + 3.0, barY + 0.6);
    body.cubicTo(cx + 5.5, barY - 0.2, cx + 10.0, barY - 0.8, cx + 18.0, barY - 1.2);
    body.lineTo(cx + 18.0, barY + 0.6);
    body.cubicTo(cx + 10.0, barY + 1.0, cx + 6.0, barY + 2.4, cx + 3.4, barY + 4.0);
    body.lineTo(cx - 3.4, barY + 4.0);
    body.cubicTo(cx - 6.0, barY + 2.4, cx - 10.0, barY + 1.0, cx - 18.0, barY + 0.6);
    body.closeSubpath();
    QLinearGradient flesh(QPointF(cx - 3.5, 0), QPointF(cx + 3.5, 0));
    flesh.setColorAt(0.0, ivoryShade);
    flesh.setColorAt(0.4, ivory);
    flesh.setColorAt(1.0, ivoryShade);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10, 180), 0.6));
    p.setBrush(flesh);
    p.drawPath(body);
    // Loincloth and the head, bowed to one side, with a gold halo behind it.
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10, 180), 0.5));
    p.setBrush(QColor(0xd8, 0xc4, 0x98));
    p.drawPath(polygon({{cx - 3.0, barY + 12.0},
                        {cx + 3.0, barY + 12.0},
                        {cx + 3.4, barY + 17.5},
                        {cx + 0.5, barY + 16.0},
                        {cx - 3.4, barY + 18.5}}));
    const QPointF head(cx + 0.8, barY - 3.4);
    p.setPen(QPen(QColor(0xff, 0xe0, 0x80, 200), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(head, 3.6, 3.6);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10, 180), 0.5));
    p.setBrush(ivory);
    p.drawEllipse(head, 2.2, 2.5);

    // A slight vignette over everything.
    QRadialGradient vignette(mid, tileHeight * 0.7);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(image.rect(), vignette);
    p.end();
    return image;
}

// ---------------------------------------------------------------------------------------------
// Writing 4-bit BMP and ICO files, which Qt cannot do itself.

int nearestIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

class LittleEndian
{
public:
    void u8(int v) { bytes.append(char(v & 0xFF)); }
    void u16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(qint64 v)
    {
        u16(int(v & 0xFFFF));
        u16(int((v >> 16) & 0xFFFF));
    }
    QByteArray bytes;
};

int rowBytes(int bitsPerRow)
{
    return (bitsPerRow + 31) / 32 * 4;
}

// BITMAPINFOHEADER, palette, 4-bit pixels bottom-up and, for icons, the 1-bit AND mask
// (set where the pixel is transparent).
QByteArray dib(const QImage &image, bool withMask)
{
    const int w = image.width();
    const int h = image.height();
    const int pixelRow = rowBytes(4 * w);
    const int maskRow = rowBytes(w);
    const int pixelBytes = pixelRow * h + (withMask ? maskRow * h : 0);
    LittleEndian out;
    out.u32(40);
    out.u32(w);
    out.u32(withMask ? 2 * h : h); // an icon's height counts its mask too
    out.u16(1);
    out.u16(4);
    out.u32(0); // BI_RGB
    out.u32(pixelBytes);
    out.u32(withMask ? 0 : dotsPerMeter);
    out.u32(withMask ? 0 : dotsPerMeter);
    out.u32(16);
    out.u32(0);
    for (QRgb c : palette) {
        out.u8(qBlue(c));
        out.u8(qGreen(c));
        out.u8(qRed(c));
        out.u8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(pixelRow, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            const int index = qAlpha(c) < 128 ? 0 : nearestIndex(c);
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.bytes.append(row);
    }
    if (withMask) {
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(maskRow, '\0');
            for (int x = 0; x < w; ++x) {
                if (qAlpha(image.pixel(x, y)) < 128)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
            out.bytes.append(row);
        }
    }
    return out.bytes;
}

QByteArray bmpFile(const QImage &image)
{
    const QByteArray info = dib(image, false);
    const int headerBytes = 14;
    const int offBits = headerBytes + 40 + 16 * 4;
    LittleEndian out;
    out.u8('B');
    out.u8('M');
    out.u32(headerBytes + info.size());
    out.u16(0);
    out.u16(0);
    out.u32(offBits);
    return out.bytes + info;
}

QByteArray icoFile(const std::vector<QImage> &images)
{
    std::vector<QByteArray> parts;
    parts.reserve(images.size());
    for (const QImage &image : images)
        parts.push_back(dib(image, true));
    LittleEndian out;
    out.u16(0);
    out.u16(1); // icon, not cursor
    out.u16(int(images.size()));
    qint64 offset = 6 + 16 * qint64(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.u8(images[i].width() % 256); // 256 is written as 0
        out.u8(images[i].height() % 256);
        out.u8(16);
        out.u8(0);
        out.u16(1);
        out.u16(4);
        out.u32(parts[i].size());
        out.u32(offset);
        offset += parts[i].size();
    }
    for (const QByteArray &part : parts)
        out.bytes.append(part);
    return out.bytes;
}

// Snaps every pixel to the palette so a PNG made from the same image matches the icon exactly.
QImage toPalette(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb c = result.pixel(x, y);
            result.setPixel(x, y, qAlpha(c) < 128 ? clear : palette[nearestIndex(c)]);
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeImage(const QString &path, const QImage &image, const char *format, int quality = -1)
{
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "draw_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = out.mkpath(u"."_s);

    ok = writeImage(out.filePath(u"crocifisso.jpg"_s), crucifix(), "JPG", jpegQuality) && ok;

    const QImage clock32 = toPalette(paintHard(clockPicture(32), 32, clear));
    const QImage clock16 = toPalette(paintHard(clockPicture(16), 16, clear));
    ok = writeFile(out.filePath(u"orologio.ico"_s), icoFile({clock32, clock16})) && ok;

    const QImage bubble32 = toPalette(paintHard(bubblePicture(32), 32, clear));
    const QImage bubble16 = toPalette(paintHard(bubblePicture(16), 16, clear));
    ok = writeFile(out.filePath(u"fumetto.ico"_s), icoFile({bubble32, bubble16})) && ok;

    ok = writeFile(out.filePath(u"lampadina.bmp"_s),
                   bmpFile(toPalette(paintHard(bulbPicture(), 32, white)))) &&
         ok;

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = u"icons/"_s + QString::number(size);
        ok = out.mkpath(folder) && ok;
        const QImage icon = size == 16   ? clock16
                            : size == 32 ? clock32
                                         : paintSmooth(clockPicture(size), size);
        ok = writeImage(out.filePath(folder + u"/countdown.png"_s), icon, "PNG") && ok;
    }
    ok = out.mkpath(u"icons/scalable"_s) && ok;
    ok = writeFile(out.filePath(u"icons/scalable/countdown.svg"_s), clockSvg(256).toUtf8()) && ok;

    return ok ? 0 : 1;
}
