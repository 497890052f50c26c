// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/forms.h"
#include "fakedesktop.h"
#include "fakeruntime.h"
#include "platform/process/closing.h"
#include "platform/widgets/field.h"

#include <QIcon>
#include <QMetaMethod>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <memory>

// The program's windows over a faked runtime and desktop, driven through what they expose: object
// names, children and the countdown's timer.
class WindowsFixture
{
public:
    FakeRuntime runtime;
    FakeDesktop desktop;
    std::unique_ptr<app::Forms> forms;

    // Fresh services, and a start of 7 days 1 h 45 min: 12 h 30 min drawn on day 7 at 10:45:00.
    void setUp()
    {
        runtime = FakeRuntime();
        desktop = FakeDesktop();
        setStart(QTime(10, 45, 0), 12, 30, 7);
        forms = std::make_unique<app::Forms>(runtime, desktop);
    }

    void tearDown()
    {
        forms.reset();
        platform::endOutsideShutdown();
    }

    // The clock and the draws of the next start: `days` counts from 1.
    void setStart(QTime now, int hours, int minutes, int days)
    {
        runtime.now = now;
        runtime.draws = {FakeRuntime::drawFor(hours, 24), FakeRuntime::drawFor(minutes, 60),
                         FakeRuntime::drawFor(days - 1, 500)};
    }
};

// The countdown window's fields, days first.
inline QStringList fieldTexts(const QWidget &window)
{
    using namespace Qt::StringLiterals;
    QStringList texts;
    for (const QString &name :
         {u"lblGiorni"_s, u"lblOre"_s, u"lblMinuti"_s, u"lblSecondi"_s, u"lblDecimi"_s})
        texts << window.findChild<platform::Field *>(name)->text();
    return texts;
}

inline QTimer *countdownTimer(const QWidget &window)
{
    using namespace Qt::StringLiterals;
    return window.findChild<QTimer *>(u"MMTimer1"_s);
}

// The sizes of a window's icon, smallest first.
inline QList<QSize> iconSizes(const QWidget &window)
{
    QList<QSize> sizes = window.windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

// One tick as the timer delivers it, without waiting for it.
inline void tick(const QWidget &window)
{
    static const QMetaMethod timeout = QMetaMethod::fromSignal(&QTimer::timeout);
    timeout.invoke(countdownTimer(window), Qt::DirectConnection);
}
