// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the benchmark measures the program against: the least a Qt Widgets program can do to
// show a window of the countdown window's client size and count one label at the program's tick.

#include "app/frmrovescia.h"
#include "countdown/clock.h"
#include "platform/widgets/twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(u"CountDown floor"_s);
    // The countdown window's client area in openbox's frame.
    window.setFixedSize(439, 197);
    // Where and how large the countdown's tenths field is.
    QLabel label(u"0"_s, &window);
    label.setGeometry(platform::pxRect(app::FrmRovescia::fieldRect(countdown::Field::Decimi)));
    int tenths = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(countdown::tickInterval);
    QObject::connect(&timer, &QTimer::timeout, &label, [&] {
        tenths = (tenths + 9) % 10;
        label.setText(QString::number(tenths));
    });
    timer.start();
    window.show();
    return application.exec();
}
