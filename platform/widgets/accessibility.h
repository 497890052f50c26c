// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace platform {

class Field;

// Makes a field that shows a changing number readable by screen readers: it reads as the given
// text followed by its digits ("Giorni 294"), which are also its value. Its text changes go
// unannounced, so nothing is sent ten times a second and a reader is not made to speak; it reads
// the digits when the user comes to the field.
void setAccessibleField(Field &field, const QString &name);

// What a top-level window is to a screen reader: the program's main window, or a dialog beside it.
enum class WindowRole { main, dialog };

// Makes a top-level window read as a window of that kind, named by its caption. Its decorative
// controls are left out of what it shows a screen reader. A window that holds fields is described
// by them, so asking the reader where one is in it reads them all.
void setAccessibleWindow(QWidget &window, WindowRole role);

// Has a screen reader speak a text that just appeared in the window, wherever the focus is: it is
// shown to the reader as a notification of the window. Sends nothing while no assistive
// technology listens.
void announce(QWidget &window, const QString &text);

// Marks a control of a window as decoration only (a background tile, a frame with no text), which
// a screen reader has no use for. Picture controls read as images, or as panels when they hold
// other controls and no picture.
void setDecorative(QWidget &control);

} // namespace platform
