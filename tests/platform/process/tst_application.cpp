// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process/application.h"
#include "platform/process/closing.h"
#include "platform/process/environment.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace {

// Remembers the reason of every close it is asked for.
class Window : public QWidget
{
public:
    QList<int> reasons;

protected:
    void closeEvent(QCloseEvent *event) override { reasons.append(platform::unloadMode(*event)); }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { platform::endOutsideShutdown(); }
    void givenTheNameAlone();
    void quit_data();
    void quit();
    void platformChoice_data();
    void platformChoice();
    void disableMitShmAndGlib_data();
    void disableMitShmAndGlib();
};

// Qt is given the program's name alone, whatever the command line held (here QtTest's own
// arguments): it reads no option of its own from it, and names the windows' class after it.
void TestApplication::givenTheNameAlone()
{
    QCOMPARE(QCoreApplication::arguments(), QStringList{QStringLiteral("countdown")});
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("countdown"));
}

void TestApplication::quit_data()
{
    QTest::addColumn<bool>("spontaneous");
    QTest::addColumn<int>("reason");
    QTest::newRow("session manager's die") << true << int(platform::UnloadMode::appWindows);
    QTest::newRow("quit from the program's code") << false << int(platform::UnloadMode::formCode);
}

// Both kinds of quit close every window the same way, from code; only the spontaneous one, which
// comes from the session, is an outside cause.
void TestApplication::quit()
{
    QFETCH(bool, spontaneous);
    QFETCH(int, reason);

    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QEvent quit(QEvent::Quit);
    if (spontaneous)
        QSpontaneKeyEvent::setSpontaneous(&quit);
    // notify() delivers the event as it is; sendEvent() would clear its spontaneous flag.
    qApp->notify(qApp, &quit);

    QCOMPARE(window.reasons, QList<int>{reason});
    QVERIFY(!window.isVisible());
}

void TestApplication::platformChoice_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("nothing asked") << QByteArray() << QByteArray("xcb");
    QTest::newRow("Wayland") << QByteArray("wayland") << QByteArray("xcb");
    QTest::newRow("Wayland with EGL") << QByteArray("wayland-egl") << QByteArray("xcb");
    QTest::newRow("Wayland, then X11") << QByteArray("wayland;xcb") << QByteArray("xcb");
    QTest::newRow("a platform Qt does not know") << QByteArray("nonsense") << QByteArray("xcb");
    QTest::newRow("X11 with an option") << QByteArray("xcb:foo") << QByteArray("xcb:foo");
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray("offscreen");
    QTest::newRow("minimal") << QByteArray("minimal") << QByteArray("minimal");
}

// The program runs on X11 whatever the environment asks for, but for Qt's display-less platforms.
void TestApplication::platformChoice()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, chosen);

    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    if (asked.isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", asked);
    platform::preferX11();
    const QByteArray after = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", before);
    QCOMPARE(after, chosen);
}

void TestApplication::disableMitShmAndGlib_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("userSet");
    QTest::addColumn<QByteArray>("userValue");
    for (const QByteArray name : {"QT_XCB_NO_MITSHM", "QT_NO_GLIB"}) {
        QTest::addRow("%s unset", name.constData()) << name << false << QByteArray();
        QTest::addRow("%s set to 0", name.constData()) << name << true << QByteArray("0");
        QTest::addRow("%s set empty", name.constData()) << name << true << QByteArray();
    }
}

// Turned on where the environment does not name the switch; a user's own setting, even one that
// looks like "off", is left exactly as it was.
void TestApplication::disableMitShmAndGlib()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, userSet);
    QFETCH(QByteArray, userValue);
    const bool wasSet = qEnvironmentVariableIsSet(name.constData());
    const QByteArray was = qgetenv(name.constData());
    if (userSet)
        qputenv(name.constData(), userValue);
    else
        qunsetenv(name.constData());

    platform::disableMitShmAndGlib();

    QVERIFY(qEnvironmentVariableIsSet(name.constData()));
    QCOMPARE(qgetenv(name.constData()), userSet ? userValue : QByteArray("1"));
    if (wasSet)
        qputenv(name.constData(), was);
    else
        qunsetenv(name.constData());
}

int main(int argc, char *argv[])
{
    platform::Application application("countdown");
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
