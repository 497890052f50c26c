// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The free text every control carries and never shows.
namespace platform {

inline QString tag(const QObject &control)
{
    return control.property("tag").toString();
}

inline void setTag(QObject &control, const QString &text)
{
    control.setProperty("tag", text);
}

} // namespace platform
