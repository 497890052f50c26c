// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>

namespace platform {
class Runtime;
}

// The countdown's logic. Its only state is the five texts of the window's fields, read anew at
// every tick, so it sees the window through this narrow interface alone.
namespace countdown {

enum class Field { Giorni, Ore, Minuti, Secondi, Decimi };

// How often the count takes its tenth of a second off: the interval of the window's timer, and
// the pace the benchmarks hold the program to.
inline constexpr std::chrono::milliseconds tickInterval{100};

class Fields
{
public:
    virtual ~Fields() = default;

    virtual QString text(Field field) const = 0;
    virtual void setText(Field field, const QString &text) = 0;
    // Once switched off, no further tick comes.
    virtual void setTimerEnabled(bool enabled) = 0;
};

// Draws the time left, writes it in the order days, hours, minutes, seconds, tenths, and
// switches the timer on.
void sorteggia(Fields &fields, platform::Runtime &runtime);

// One tick: a tenth of a second less, with borrows, written back in the order tenths, seconds,
// minutes, hours, days; or, when everything is already zero, the timer off and the program's end.
void decrementa(Fields &fields, platform::Runtime &runtime);

} // namespace countdown
