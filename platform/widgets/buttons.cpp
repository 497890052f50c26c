// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttons.h"

#include <QApplication>
#include <QPushButton>

namespace platform {

void defaultFollowsFocus(QPushButton &mainDefault)
{
    // A plain window has no dialog to move the default for it, and an auto-default button only
    // marks itself, so the main default would stay marked beside a focused one.
    const auto follow = [&mainDefault](QWidget *, QWidget *focus) {
        QWidget *window = mainDefault.window();
        auto *focused = qobject_cast<QPushButton *>(focus);
        QPushButton *current =
            focused != nullptr && focused->window() == window ? focused : &mainDefault;
        const auto buttons = window->findChildren<QPushButton *>();
        for (QPushButton *button : buttons)
            button->setDefault(button == current);
    };
    follow(nullptr, QApplication::focusWidget());
    QObject::connect(qApp, &QApplication::focusChanged, &mainDefault, follow);
}

} // namespace platform
