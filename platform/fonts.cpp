// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "twips.h"

#include <QFontDatabase>
#include <array>

namespace platform {

namespace {

struct LookAlike
{
    QStringView wanted;
    QStringView family;
    QFont::Weight regular =
        QFont::Normal; // the weight that stands for the wanted face's normal one
    QFont::Weight bold = QFont::Bold;
};

// Arial Black is a single heavy face, so its "normal" weight is Lato's Black.
// Liberation Serif is metric-compatible with Times New Roman: line breaks stay as designed.
// Kaushan Script has one face, already as heavy and as slanted as a bold handwriting.
constexpr std::array lookAlikes{
    LookAlike{u"Arial Black", u"Lato", QFont::Black, QFont::Black},
    LookAlike{u"Times New Roman", u"Liberation Serif", QFont::Normal, QFont::Bold},
    LookAlike{u"Lucida Handwriting", u"Kaushan Script", QFont::Normal, QFont::Normal},
};

} // namespace

QFont designFont(QStringView family, double points, bool bold, bool italic)
{
    QFont font;
    font.setFamily(family.toString());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    if (!QFontDatabase::hasFamily(font.family())) {
        for (const LookAlike &alike : lookAlikes) {
            if (alike.wanted == family) {
                font.setFamily(alike.family.toString());
                font.setWeight(bold ? alike.bold : alike.regular);
            }
        }
    }
    font.setItalic(italic);
    // Sizes go through the same twips as the layout, so text keeps its place in the frames.
    font.setPixelSize(pointsToPx(points));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace platform
