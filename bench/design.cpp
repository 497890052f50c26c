// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints what the benchmark scripts take from the program's design, as key=value lines: the tick
// in milliseconds, the rectangle of the tenths field, which every tick repaints, as x,y,w,h, and
// the size of each field as WxH, days first, all in the window's pixels.

#include "app/frmrovescia.h"
#include "countdown/clock.h"
#include "platform/widgets/twips.h"

#include <cstdio>

int main()
{
    std::printf("tick_ms=%lld\n", static_cast<long long>(countdown::tickInterval.count()));
    const QRect tenths = platform::pxRect(app::FrmRovescia::fieldRect(countdown::Field::Decimi));
    std::printf("tenths_field=%d,%d,%d,%d\n", tenths.x(), tenths.y(), tenths.width(),
                tenths.height());
    std::printf("field_sizes=");
    const char *separator = "";
    for (const platform::TwipsRect &field : app::FrmRovescia::fieldRects) {
        const QRect rect = platform::pxRect(field);
        std::printf("%s%dx%d", separator, rect.width(), rect.height());
        separator = " ";
    }
    std::printf("\n");
    return 0;
}
