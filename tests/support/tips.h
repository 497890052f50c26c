// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QStringList>

// What the tips window is expected to show, in order (tests/support/tips.txt): the first as it
// opens, then one for each press of the next button; the last greys the button out.
inline QStringList expectedTips()
{
    QFile file(QStringLiteral(COUNTDOWN_TIPS_FILE));
    QStringList tips;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tips;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (!line.startsWith(u'#'))
            tips << line;
    }
    return tips;
}
