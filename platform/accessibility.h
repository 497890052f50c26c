// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLabel;
class QString;

namespace platform {

// Makes a label that shows a changing number readable by screen readers: its name is the given
// text, its digits are its value. The label's own text changes then go unannounced, so a reader
// is not made to speak ten times a second; it reads the value when the user comes to the label.
void setAccessibleField(QLabel &field, const QString &name);

} // namespace platform
