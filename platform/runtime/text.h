// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdint>

// Conversions between numbers and the texts the windows show and keep.
namespace platform {

// The decimal digits of a whole number, led by '-' when negative: no blank, grouping or point.
QString plainText(double wholeNumber);

// Decimal digits, leading zeros allowed. Only texts the program wrote itself come here.
double toNumber(const QString &text);

// The nearest 16-bit integer, halves to the even one.
std::int16_t nearestInt16(double value);

} // namespace platform
