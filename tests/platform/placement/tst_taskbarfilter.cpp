// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/placement/taskbarfilter.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

class TestTaskbarFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptOffOnlyByItsFilter();
};

// A window is off the task bar by its own filter alone: its other children, a timer or a widget,
// say nothing of it, and a second install adds no second filter.
void TestTaskbarFilter::keptOffOnlyByItsFilter()
{
    QWidget window;
    new QTimer(&window);
    new QWidget(&window);
    QVERIFY(!platform::TaskbarFilter::keepsOffTaskbar(window));

    platform::TaskbarFilter::installOn(window);
    QVERIFY(platform::TaskbarFilter::keepsOffTaskbar(window));
    platform::TaskbarFilter::installOn(window);
    QCOMPARE(window.findChildren<platform::TaskbarFilter *>().size(), 1);
}

QTEST_MAIN(TestTaskbarFilter)
#include "tst_taskbarfilter.moc"
