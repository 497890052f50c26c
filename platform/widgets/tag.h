// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// A text a control keeps for the program's own use, never shown: the tips window keeps in it
// which tip it shows.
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
