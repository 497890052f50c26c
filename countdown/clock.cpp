// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/text.h"

#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;
using platform::plainText;
using platform::toNumber;

namespace countdown {

namespace {

// The tick's forms: the plain text led by "0" (or "00" for days) up to the field's width.
QString twoDigits(double value)
{
    return value < 10 ? u"0"_s + plainText(value) : plainText(value);
}

// Pads to three characters, so 7 becomes "007" and 42 becomes "042"; from 100 up the number stands
// as it is.
QString threeDigits(double value)
{
    if (value < 10)
        return u"00"_s + plainText(value);
    if (value < 100)
        return u"0"_s + plainText(value);
    return plainText(value);
}

} // namespace

void sorteggia(Fields &fields, platform::Runtime &runtime)
{
    runtime.seed(runtime.secondsSinceMidnight());

    const auto hour = static_cast<std::int16_t>(runtime.currentTime().hour());
    const auto minute = static_cast<std::int16_t>(runtime.currentTime().minute());
    const auto second = static_cast<std::int16_t>(runtime.currentTime().second());

    float hours = std::floor(runtime.nextRandom() * 24.0f);
    auto minutes = static_cast<std::int16_t>(std::floor(runtime.nextRandom() * 60.0f));

    // The drawn hour and minute are a time of day with zero seconds, and the time left runs from
    // now to it. Seconds already gone in this minute cost one minute here, which comes back as 60
    // - second in the seconds field. Drawn 14:30 at 16:45:20: the minutes go 29, -16, 44, the
    // hours 13, -3, 21 with a day borrowed, and 40 seconds remain.
    if (second != 0)
        --minutes;
    minutes = static_cast<std::int16_t>(minutes - minute);
    // One borrow is enough: the lowest case is 0 - 1 - 59 = -60, which becomes 0.
    if (minutes < 0) {
        minutes = static_cast<std::int16_t>(minutes + 60);
        hours -= 1.0f;
    }
    hours -= static_cast<float>(hour);
    bool dayBorrowed = false;
    if (hours < 0.0f) {
        hours += 24.0f;
        dayBorrowed = true;
    }
    // The added 1 leaves a day to borrow from: a draw that floors to 0 gives 1 day, and 0 after
    // the borrow.
    float days = std::floor(runtime.nextRandom() * 500.0f) + 1.0f;
    if (dayBorrowed)
        days -= 1.0f;

    fields.setText(Field::Giorni, plainText(days));
    fields.setText(Field::Ore, plainText(hours));
    fields.setText(Field::Minuti, plainText(minutes));
    fields.setText(Field::Secondi, second != 0 ? plainText(60 - second) : u"00"_s);
    fields.setText(Field::Decimi, u"0"_s);

    fields.setTimerEnabled(true);
}

void decrementa(Fields &fields, platform::Runtime &runtime)
{
    double tenths = toNumber(fields.text(Field::Decimi));
    double seconds = toNumber(fields.text(Field::Secondi));
    double minutes = toNumber(fields.text(Field::Minuti));
    double hours = toNumber(fields.text(Field::Ore));
    std::int16_t days = platform::nearestInt16(toNumber(fields.text(Field::Giorni)));

    // Tested before subtracting, so all zeros stay on show for one tick, and the borrow below
    // never starts from an all-zero countdown.
    if (days == 0 && tenths == 0 && seconds == 0 && minutes == 0 && hours == 0) {
        fields.setTimerEnabled(false);
        runtime.endProgram(0);
        return;
    }

    tenths -= 1;
    // A field borrows from the next only when it was 0, so 1 day with the rest at zero becomes 0
    // days, 23:59:59 and 9 tenths.
    if (tenths == -1) {
        tenths = 9;
        seconds -= 1;
        if (seconds == -1) {
            seconds = 59;
            minutes -= 1;
            if (minutes == -1) {
                minutes = 59;
                hours -= 1;
                if (hours == -1) {
                    hours = 23;
                    --days;
                }
            }
        }
    }

    fields.setText(Field::Decimi, plainText(tenths));
    fields.setText(Field::Secondi, twoDigits(seconds));
    fields.setText(Field::Minuti, twoDigits(minutes));
    fields.setText(Field::Ore, twoDigits(hours));
    fields.setText(Field::Giorni, threeDigits(days));
}

} // namespace countdown
