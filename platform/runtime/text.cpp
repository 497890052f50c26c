// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text.h"

#include <cmath>

namespace platform {

QString plainText(double wholeNumber)
{
    // Integer formatting is several times faster than the floating-point path, and the same.
    if (std::abs(wholeNumber) < 9.0e15)
        return QString::number(static_cast<qint64>(wholeNumber));
    return QString::number(wholeNumber, 'f', 0);
}

double toNumber(const QString &text)
{
    // Each tick reads all five fields: adding up their digits costs a fraction of the
    // locale-aware parser, which still takes anything else.
    const QStringView digits = QStringView(text).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return text.trimmed().toDouble();
    double value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return text.trimmed().toDouble();
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::int16_t nearestInt16(double value)
{
    // std::nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<std::int16_t>(std::nearbyint(value));
}

} // namespace platform
