// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringView>

class QLabel;
class QPushButton;

namespace platform {

class Field;

// The font a window asks for by name, or the free look-alike this system has in its place.
QFont designFont(QStringView family, double points, bool bold, bool italic);

// Gives a label or a field that font. A look-alike's text is moved down or up inside the control
// so that its first baseline lands where the named face's would; the control keeps its place and
// size.
void setDesignFont(QLabel &label, QStringView family, double points, bool bold, bool italic);
void setDesignFont(Field &field, QStringView family, double points, bool bold, bool italic);

// Keeps a fixed-size button's whole text on it, the access key's underline included: in the
// desktop's standard font where the text fits inside the button's content area at the desktop's
// size, else in that font at the largest size that fits. Followed when the desktop's font, the
// style or the button's size changes.
void keepButtonTextWhole(QPushButton &button);

// Whether the button's text, drawn centred in that font, lies wholly inside the button's content
// area and a pixel clear of its edge, its ink and the access key's underline.
bool buttonTextFits(const QPushButton &button, const QFont &font);

} // namespace platform
