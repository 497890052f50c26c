// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/manager.h"

#include <QTest>

using platform::x11::Atoms;
using platform::x11::Manager;

// How the frame is learned follows from what the manager does, whatever its name: it answers the
// request before the map, or publishes its extents at the map, or else its frame is measured on
// a probe first, unless no manager runs at all.
class TestManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameNews_data();
    void frameNews();
};

namespace {

Atoms fakeAtoms()
{
    Atoms atoms{};
    for (std::size_t i = 0; i < atoms.size(); ++i)
        atoms[i] = static_cast<xcb_atom_t>(100 + i);
    return atoms;
}

} // namespace

void TestManager::frameNews_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("probed");

    using namespace platform::x11;
    const QList<int> answers{RequestFrameExtents, FrameExtents};
    QTest::newRow("no manager") << false << false << "" << QList<int>{} << false << false;
    QTest::newRow("no EWMH (twm, vtwm)") << true << false << "" << QList<int>{} << false << true;
    QTest::newRow("no extents (sawfish, i3)")
        << true << true << "i3" << QList<int>{SupportingWmCheck} << false << true;
    QTest::newRow("extents at the map (KWin)")
        << true << true << "KWin" << QList<int>{FrameExtents} << false << false;
    QTest::newRow("answers before the map (openbox)")
        << true << true << "Openbox" << answers << true << false;
    // Whose frame window holds invisible borders: nothing tells its frame, the probe neither.
    QTest::newRow("frame measured by nothing")
        << true << true << "Weston WM" << QList<int>{} << false << false;
    // A check window left behind by a manager that has died lists what it listed.
    QTest::newRow("stale check window") << false << false << "" << answers << false << false;
}

void TestManager::frameNews()
{
    QFETCH(bool, running);
    QFETCH(bool, live);
    QFETCH(QString, name);
    QFETCH(QList<int>, supported);
    QFETCH(bool, asked);
    QFETCH(bool, probed);
    const Atoms atoms = fakeAtoms();
    Manager manager;
    manager.running = running;
    manager.live = live;
    manager.name = name.toStdString();
    for (int atom : supported)
        manager.supported.push_back(atoms[static_cast<std::size_t>(atom)]);
    QCOMPARE(manager.answersBeforeMap(atoms), asked);
    QCOMPARE(manager.framesOnlyWhatItMaps(atoms), probed);
}

QTEST_MAIN(TestManager)

#include "tst_manager.moc"
