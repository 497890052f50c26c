// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/process/environment.h"
#include "platform/process/harmlesswarnings.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the life of the object, or unsets it for a null value.
class Environment
{
public:
    Environment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_was(qgetenv(name))
    {
        set(value);
    }
    ~Environment() { set(m_wasSet ? m_was : QByteArray()); }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    void set(const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value);
    }
    const char *m_name;
    bool m_wasSet;
    QByteArray m_was;
};

// A listening socket at PATH, as a login session's bus leaves in the runtime folder.
int listenAt(const QByteArray &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        qFatal("cannot make the socket %s", path.constData());
    ::listen(fd, 1);
    return fd;
}

} // namespace

class TestEnvironment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findRuntimeFolder_data();
    void findRuntimeFolder();
    void nameSessionBusOrDisable_data();
    void nameSessionBusOrDisable();
    void harmlessWarningsUnheard();
};

void TestEnvironment::findRuntimeFolder_data()
{
    QTest::addColumn<QString>("named");    // what XDG_RUNTIME_DIR names: "unset", "folder", "file"
    QTest::addColumn<int>("mode");         // of the folder named
    QTest::addColumn<bool>("othersOwn");   // the folder named is someone else's
    QTest::addColumn<bool>("session");     // the login session's folder is there
    QTest::addColumn<QString>("expected"); // "named", "session" or "unset"

    QTest::newRow("unset, no session folder") << "unset" << 0 << false << false << "unset";
    QTest::newRow("unset, the session's folder") << "unset" << 0 << false << true << "session";
    QTest::newRow("a private folder") << "folder" << 0700 << false << true << "named";
    QTest::newRow("a file") << "file" << 0600 << false << true << "session";
    QTest::newRow("a file, no session folder") << "file" << 0600 << false << false << "unset";
    QTest::newRow("open to everyone") << "folder" << 0777 << false << true << "session";
    QTest::newRow("open to everyone, no session folder")
        << "folder" << 0777 << false << false << "unset";
    QTest::newRow("readable by others") << "folder" << 0755 << false << true << "session";
    QTest::newRow("someone else's") << "folder" << 0700 << true << true << "session";
}

// Qt takes the runtime folder as it is only when it is a private folder of the user's: any other
// is replaced by the login session's, or by none, so that Qt makes none of its own.
void TestEnvironment::findRuntimeFolder()
{
    QFETCH(QString, named);
    QFETCH(int, mode);
    QFETCH(bool, othersOwn);
    QFETCH(bool, session);
    QFETCH(QString, expected);
    if (othersOwn && ::geteuid() != 0)
        QSKIP("giving a folder to someone else needs root");

    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QByteArray folder = QFile::encodeName(top.filePath(QStringLiteral("named")));
    const QByteArray sessionFolder = QFile::encodeName(top.filePath(QStringLiteral("session")));
    if (session)
        QVERIFY(::mkdir(sessionFolder.constData(), 0700) == 0);
    if (named == QLatin1String("folder")) {
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        QVERIFY(::chmod(folder.constData(), static_cast<mode_t>(mode)) == 0);
        if (othersOwn)
            QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    }
    if (named == QLatin1String("file")) {
        QFile file(QFile::decodeName(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const Environment runtime("XDG_RUNTIME_DIR",
                              named == QLatin1String("unset") ? QByteArray() : folder);
    platform::findRuntimeFolder(sessionFolder);
    const QByteArray chosen = qgetenv("XDG_RUNTIME_DIR");
    if (expected == QLatin1String("unset"))
        QVERIFY2(!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"), chosen.constData());
    else
        QCOMPARE(chosen, expected == QLatin1String("named") ? folder : sessionFolder);
}

void TestEnvironment::nameSessionBusOrDisable_data()
{
    QTest::addColumn<QByteArray>("named");    // null: unset
    QTest::addColumn<QString>("runtimeName"); // empty: no runtime folder
    QTest::addColumn<QString>("inRuntime");   // "socket", "file" or nothing at runtime/bus
    QTest::addColumn<QByteArray>("expected"); // "%1": the folder the runtime folder is made in

    const QByteArray disabled("disabled:");
    QTest::newRow("no bus, no runtime folder") << QByteArray() << ""
                                               << "" << disabled;
    QTest::newRow("no bus, a runtime folder without one") << QByteArray() << "runtime"
                                                          << "" << disabled;
    QTest::newRow("named empty") << QByteArray("") << "runtime"
                                 << "" << disabled;
    QTest::newRow("a file named bus in the runtime folder") << QByteArray() << "runtime"
                                                            << "file" << disabled;
    QTest::newRow("the login session's bus in the runtime folder")
        << QByteArray() << "runtime"
        << "socket" << QByteArray("unix:path=%1/runtime/bus");
    QTest::newRow("the login session's bus, the folder's name escaped")
        << QByteArray() << "run time~;,="
        << "socket" << QByteArray("unix:path=%1/run%20time%7E%3B%2C%3D/bus");
    QTest::newRow("a bus named") << QByteArray("unix:path=/run/bus") << "runtime"
                                 << "socket" << QByteArray("unix:path=/run/bus");
    QTest::newRow("a bus named, no runtime folder")
        << QByteArray("unix:abstract=/tmp/dbus-1") << ""
        << "" << QByteArray("unix:abstract=/tmp/dbus-1");
}

// Where no bus is named, libdbus would launch one for the display: the program names the login
// session's bus where it is, and a disabled one otherwise, so that it never launches.
void TestEnvironment::nameSessionBusOrDisable()
{
    QFETCH(QByteArray, named);
    QFETCH(QString, runtimeName);
    QFETCH(QString, inRuntime);
    QFETCH(QByteArray, expected);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    QByteArray runtime;
    if (!runtimeName.isEmpty()) {
        QVERIFY(QDir(top.path()).mkdir(runtimeName));
        runtime = QFile::encodeName(top.filePath(runtimeName));
    }
    int listening = -1;
    if (inRuntime == QLatin1String("socket"))
        listening = listenAt(QByteArray(runtime).append("/bus"));
    if (inRuntime == QLatin1String("file")) {
        QFile file(QFile::decodeName(QByteArray(runtime).append("/bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const Environment folder("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : runtime);
    const Environment bus("DBUS_SESSION_BUS_ADDRESS", named);
    platform::nameSessionBusOrDisable();
    const QByteArray chosen = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (listening >= 0)
        ::close(listening);

    // The temporary folder's own name needs no escaping.
    QCOMPARE(chosen, QByteArray(expected).replace("%1", QFile::encodeName(top.path())));
}

// What Qt says of a screen reader's late answer, of a disabled session bus, and of the runtime
// folder it made goes nowhere; the bridge's other errors, the theme's notes where a bus is named,
// Qt's other notes on the runtime folder, and every other warning go on to where messages went
// before.
void TestEnvironment::harmlessWarningsUnheard()
{
    platform::quietHarmlessWarnings();
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("NoReply|no queued key|disabled bus|defaulting to")));
    const auto bridge = [](const char *error) {
        qWarning() << "QSpiApplication::keyEventError " << QString::fromLatin1(error)
                   << QStringLiteral("Did not receive a reply.");
    };
    bridge("org.freedesktop.DBus.Error.NoReply");
    qWarning("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ServiceUnknown")));
    bridge("org.freedesktop.DBus.Error.ServiceUnknown");
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-nobody'");
    QTest::ignoreMessage(QtWarningMsg, "QStandardPaths: wrong permissions on runtime directory");
    qWarning("QStandardPaths: wrong permissions on runtime directory");
    QTest::ignoreMessage(QtWarningMsg, "QWidget::setMinimumSize: negative");
    qWarning("QWidget::setMinimumSize: negative");

    static const QLoggingCategory theme("qt.qpa.theme.dbus");
    {
        const Environment bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        qCWarning(theme) << "Session DBus not running, a disabled bus.";
    }
    const Environment bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    QTest::ignoreMessage(QtWarningMsg, "Session DBus not running.");
    qCWarning(theme, "Session DBus not running.");
}

QTEST_GUILESS_MAIN(TestEnvironment)

#include "tst_environment.moc"
