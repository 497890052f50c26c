// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringView>

class QLabel;

namespace platform {

class Field;

// The font a window asks for by name, or the free look-alike this system has in its place.
QFont designFont(QStringView family, double points, bool bold, bool italic);

// Gives a label or a field that font. A look-alike's text is moved down or up inside the control
// so that its first baseline lands where the named face's would; the control keeps its place and
// size.
void setDesignFont(QLabel &label, QStringView family, double points, bool bold, bool italic);
void setDesignFont(Field &field, QStringView family, double points, bool bold, bool italic);

} // namespace platform
