// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

class QWidget;

// Colour values are written 0x00BBGGRR; 0x800000nn names entry nn of the desktop's colour scheme,
// which then follows the user's scheme.
namespace platform {

inline constexpr std::uint32_t white = 0x00FFFFFF;
inline constexpr std::uint32_t highlightedText = 0x8000000E;

void setForeColour(QWidget &widget, std::uint32_t value);
void setBackColour(QWidget &widget, std::uint32_t value);

} // namespace platform
