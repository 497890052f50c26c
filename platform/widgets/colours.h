// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <cstdint>

class QFrame;
class QImage;
class QPushButton;
class QWidget;

// Colour values are written 0x00BBGGRR; 0x800000nn names entry nn of the desktop's colour scheme,
// which then follows the user's scheme.
namespace platform {

inline constexpr std::uint32_t white = 0x00FFFFFF;
inline constexpr std::uint32_t highlightedText = 0x8000000E;

// A plain colour value as a colour.
QColor plainColour(std::uint32_t value);

// A control's text colour and its background colour, each a colour value.
void setForeColour(QWidget &widget, std::uint32_t value);
void setBackColour(QWidget &widget, std::uint32_t value);

// How far two colours stand apart, from 1 (the same) to 21 (black and white), by WCAG 2's
// formula. Text wants 4.5, large bold text and the lines of controls 3.
double contrastRatio(const QColor &a, const QColor &b);

// The colour most of a picture shows (by brightness, the median pixel): the ground of a tile.
QColor groundColour(const QImage &picture);

// Keeps a control's text readable where the window fixes what lies under it, whatever the
// desktop's scheme: the scheme's text colour while it stands out that far from `background`,
// black or white otherwise. Followed when the scheme changes; a colour the program sets itself is
// left as it is.
void keepTextReadable(QWidget &control, const QColor &background, double ratio);

// Keeps a frame's line visible over a fixed ground: the style draws it from the scheme's colours,
// and where none of its pixels stands out that far, it is drawn from light ones instead.
void keepFrameVisible(QFrame &frame, const QColor &ground, double ratio);

// Keeps a greyed button's text from vanishing into the button's face: the scheme's greyed colour
// where it stands apart from the face by at least `ratio`, else moved towards the button's normal
// text colour just far enough.
void keepGreyedTextVisible(QPushButton &button, double ratio);

} // namespace platform
