// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/quirks.h"

#include <QTest>

using platform::x11::Quirk;
Q_DECLARE_METATYPE(Quirk)

// Each quirk is a manager's, by the name it gives itself, and no other's: a row for each manager a
// rule is for, and one for a manager it is not for.
class TestQuirks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void managers_data();
    void managers();
};

void TestQuirks::managers_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<Quirk>("quirk");
    QTest::addColumn<bool>("has");

    auto row = [](const char *manager, Quirk quirk, bool has) {
        QTest::addRow("%s %s %d", manager, has ? "has" : "lacks", static_cast<int>(quirk))
            << QString::fromLatin1(manager) << quirk << has;
    };
    row("Weston WM", Quirk::frameMeasuredByNothing, true);
    row("i3", Quirk::frameMeasuredByNothing, false);
    row("Sawfish", Quirk::ignoresStateRequests, true);
    row("ctwm", Quirk::ignoresStateRequests, true);
    row("Openbox", Quirk::ignoresStateRequests, false);
    // A name is matched whole, and no manager at all has no quirk.
    row("ctwm-4.0", Quirk::ignoresStateRequests, false);
    row("", Quirk::ignoresStateRequests, false);
}

void TestQuirks::managers()
{
    QFETCH(QString, manager);
    QFETCH(Quirk, quirk);
    QFETCH(bool, has);
    const std::string name = manager.toStdString();
    QCOMPARE(platform::x11::hasQuirk(name, quirk), has);
}

QTEST_MAIN(TestQuirks)

#include "tst_quirks.moc"
