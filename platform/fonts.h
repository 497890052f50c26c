// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringView>

namespace platform {

// The font a window asks for by name, or the free look-alike this system has in its place.
QFont designFont(QStringView family, double points, bool bold, bool italic);

} // namespace platform
