// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <cmath>

// Window and control geometry is laid out in twips, 1/1440 inch: 15 to a device-independent pixel.
// Qt's device pixel ratio takes it from there to the screen's real pixels.
namespace platform {

inline constexpr float twipsPerPixel = 15.0f;

inline int px(float twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline float twips(int pixels)
{
    return static_cast<float>(pixels) * twipsPerPixel;
}

inline QRect pxRect(float left, float top, float width, float height)
{
    return {px(left), px(top), px(width), px(height)};
}

// A rectangle as a design gives it, in twips.
struct TwipsRect
{
    float left;
    float top;
    float width;
    float height;
};

inline QRect pxRect(const TwipsRect &rect)
{
    return pxRect(rect.left, rect.top, rect.width, rect.height);
}

// Whether a device pixel ratio maps every pixel onto whole device pixels: there a picture made at
// that ratio can be copied onto the screen pixel for pixel, and a one-pixel line covers whole ones.
inline bool isWholeRatio(double ratio)
{
    return ratio == std::floor(ratio);
}

// A font size in points as pixels: 20 twips to the point.
inline int pointsToPx(double points)
{
    return px(static_cast<float>(points * 20.0));
}

} // namespace platform
