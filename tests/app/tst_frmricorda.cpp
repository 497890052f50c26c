// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../support/tips.h"
#include "../support/windowsfixture.h"
#include "app/frmricorda.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/tag.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>

using namespace Qt::StringLiterals;
using app::FrmRicorda;

namespace {

// Built before main() runs, and ahead of lastTip, which is computed from it. Row n of this list is
// what the label must show when its counter reads n.
const QStringList tips = expectedTips();
// The number of presses that bring the last tip, which greys the next button out.
const int lastTip = int(tips.size()) - 1;

// Whether the button stopped looking pressed within 2 s. Qt's own access key shows the button
// pressed and clicks it as the look ends, 100 ms later: once it is over, no click of an earlier
// press is still to come.
[[nodiscard]] bool pressOver(const QPushButton &button)
{
    // Runs the event loop while it waits, so a click that is still pending gets delivered here. A
    // button that is already up returns true at once; one still down after 2000 ms gives false,
    // which callers turn into a failure with QVERIFY.
    return QTest::qWaitFor([&button] { return !button.isDown(); }, 2000);
}

} // namespace

// Drives the tips window the way a user would, by mouse, Tab and access key, and reads the outcome
// back from its controls by object name. The fixture supplies forms, which hands out the window,
// and desktop, the screen it opens on. Tests share no state of their own: init() and cleanup() run
// around each data row, so a row can count its presses from the first tip.
class TestFrmRicorda : public QObject, private WindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensAtItsDesignPlace();
    void nextButtonSteps_data();
    void nextButtonSteps();
    void accessKeyBursts();
    void okKeys_data();
    void okKeys();
    void enterPressesAFocusedNextButton();
    void defaultFollowsFocus_data();
    void defaultFollowsFocus();
    void tabOrder();
    void closeBoxLeavesTheReference();
    void resizingMovesNothing_data();
    void resizingMovesNothing();
    void longestTipWrapsInsideTheLabel();

private:
    // Every test here presses keys in the window, so it must hold the focus first.
    [[nodiscard]] static bool showActive(QWidget &window);
    // Searches the window's whole tree of children. A wrong name or a type that does not match
    // gives a null pointer, which most callers here dereference without a check, so a control
    // renamed in the window has to be renamed in these tests too.
    template<class T> T *control(const QString &name)
    {
        return forms->frmRicorda().findChild<T *>(name);
    }
    // The row of the tip on show, kept as text in the label's tag: "0" at opening, "2" after two
    // steps. Tests compare it along with the text, so a step that changes one without the other is
    // noticed.
    QString counter() { return platform::tag(*control<QLabel>(u"lblTipText"_s)); }
};

// QtTest calls this once before the tests and runs none of them if it fails. With an empty list
// lastTip would be -1 and tips[0] would read outside the list; with one tip there would be no step
// to test.
void TestFrmRicorda::initTestCase()
{
    // The first tip, and at least one the next button brings.
    QVERIFY2(tips.size() >= 2, COUNTDOWN_TIPS_FILE " holds no tips");
}

void TestFrmRicorda::init()
{
    setUp();
}

// QtTest calls this even after a check has failed halfway through a test, so an early return there
// needs no tidying up of its own.
void TestFrmRicorda::cleanup()
{
    tearDown();
}

// Key presses go to the focused widget, and QApplication::focusWidget() is null until the window
// is active. The result is false if activation does not come in time, so callers check it before
// they send a key.
bool TestFrmRicorda::showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void TestFrmRicorda::opensAtItsDesignPlace()
{
    // The screen starts at x = 1920 instead of 0, so the geometry check passes only when the
    // window is placed relative to its screen: 87 px in from the left edge is x = 2007.
    desktop.screen = QRect(1920, 0, 1280, 1024);
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    QCOMPARE(window.geometry(), QRect(1920 + 87, 54, 361, 201));
    QCOMPARE(window.windowTitle(), u"Suggerimento del giorno"_s);
    QVERIFY(window.minimumSize() != window.maximumSize()); // a sizable frame
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(control<QLabel>(u"Label1"_s)->text(), u"Non tutti sanno che..."_s);
    QCOMPARE(control<QLabel>(u"lblTipText"_s)->text(), tips[0]);
    QCOMPARE(counter(), u"0"_s);
    QVERIFY(control<QPushButton>(u"cmdOK"_s)->isEnabled());
    QVERIFY(control<QPushButton>(u"cmdNextTip"_s)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QWidget>(u"cmdOK"_s));
    QCOMPARE(control<platform::Picture>(u"Picture2"_s)->picture().size(), QSize(32, 32));
    // Lists compare element by element, so the order of the two sizes counts as well as their
    // values.
    QCOMPARE(iconSizes(window), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

void TestFrmRicorda::nextButtonSteps_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("clicks") << false;
    QTest::newRow("Alt+S") << true;
}

// Each press moves one row down the table of tips; the last one greys the button out and a
// press after it, by mouse or by its access key, does nothing.
void TestFrmRicorda::nextButtonSteps()
{
    QFETCH(bool, byKeyboard);
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    auto *next = control<QPushButton>(u"cmdNextTip"_s);
    auto *tip = control<QLabel>(u"lblTipText"_s);

    // Goes one press beyond the last tip to cover the greyed button. With five tips lastTip is 4,
    // the presses run from 1 to 5 and the expected rows are 1, 2, 3, 4, 4.
    for (int press = 1; press <= lastTip + 1; ++press) {
        // The key goes in at the native window, leaving Qt to find the button through its access
        // key; the mouse click is aimed at the button itself.
        if (byKeyboard)
            QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::AltModifier);
        else
            QTest::mouseClick(next, Qt::LeftButton);
        const int row = std::min(press, lastTip);
        // An access key's click may come only as the pressed look ends, so the counter cannot be
        // read before this wait. After a mouse click the button is already up and the wait ends at
        // once.
        QVERIFY(pressOver(*next));
        QCOMPARE(counter(), QString::number(row));
        QCOMPARE(tip->text(), tips[row]);
        QCOMPARE(next->isEnabled(), row < lastTip);
    }
    QVERIFY(window.isVisible());
}

// Presses of Alt+S that come faster than the button's pressed look lasts are each one step.
void TestFrmRicorda::accessKeyBursts()
{
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    auto *next = control<QPushButton>(u"cmdNextTip"_s);
    // Sends three presses with no wait for the button between them, so the later ones can arrive
    // while it still looks pressed from the first.
    auto burst = [&window] {
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::AltModifier);
    };

    // Here pressed is the total sent so far, and the loop ends with the first multiple of three
    // that reaches lastTip. With lastTip 4 it runs for 3 and 6, expecting rows 3 and 4: the
    // surplus presses of the second burst must be lost without harm.
    for (int pressed = 3; pressed < lastTip + 3; pressed += 3) {
        burst();
        const int shown = std::min(pressed, lastTip);
        // Short of the last tip the button may still be showing its last press, so it is given
        // time. Once the last tip is up it must be greyed and released already, with no wait.
        if (shown < lastTip) {
            QVERIFY(pressOver(*next));
        } else {
            QVERIFY(!next->isEnabled());
            QVERIFY(!next->isDown());
        }
        QCOMPARE(counter(), QString::number(shown));
        QCOMPARE(control<QLabel>(u"lblTipText"_s)->text(), tips[shown]);
    }
    // On the greyed button.
    burst();
    QVERIFY(pressOver(*next));
    QCOMPARE(counter(), QString::number(lastTip));
    QCOMPARE(control<QLabel>(u"lblTipText"_s)->text(), tips[lastTip]);
}

void TestFrmRicorda::okKeys_data()
{
    // The key and modifiers are stored as plain int, hence the casts in the rows: a value's type
    // has to match its column's exactly. They are turned back into Qt's types when the key is
    // sent.
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");

    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Enter on OK at opening")
        << 0 << u"cmdOK"_s << int(Qt::Key_Return) << none << true;
    // Qt reports the keypad's Enter as Key_Enter with KeypadModifier set. That flag alone must not
    // make it a modified key, whereas Ctrl together with it, further down, must.
    QTest::newRow("keypad Enter on OK") << 0 << u"cmdOK"_s << int(Qt::Key_Enter) << keypad << true;
    QTest::newRow("Enter on the panel")
        << 2 << u"Picture1"_s << int(Qt::Key_Return) << none << true;
    QTest::newRow("keypad Enter on the panel")
        << 0 << u"Picture1"_s << int(Qt::Key_Enter) << keypad << true;
    QTest::newRow("Escape at opening") << 0 << u"cmdOK"_s << int(Qt::Key_Escape) << none << true;
    QTest::newRow("Escape on the next button")
        << 3 << u"cmdNextTip"_s << int(Qt::Key_Escape) << none << true;
    QTest::newRow("Escape on the bulb")
        << 1 << u"Picture2"_s << int(Qt::Key_Escape) << none << true;
    QTest::newRow("Escape after the final tip")
        << lastTip << u"cmdOK"_s << int(Qt::Key_Escape) << none << true;
    // As in Qt's dialogs, a modified Enter or Escape is another key: it is no OK.
    QTest::newRow("Ctrl+Enter") << 0 << u"Picture1"_s << int(Qt::Key_Return)
                                << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << 0 << u"Picture1"_s << int(Qt::Key_Return) << int(Qt::AltModifier)
                               << false;
    QTest::newRow("Shift+Enter") << 0 << u"Picture1"_s << int(Qt::Key_Return)
                                 << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+keypad Enter") << 0 << u"Picture1"_s << int(Qt::Key_Enter)
                                       << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
    QTest::newRow("Ctrl+Escape") << 0 << u"Picture1"_s << int(Qt::Key_Escape)
                                 << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Escape on the next button")
        << 3 << u"cmdNextTip"_s << int(Qt::Key_Escape) << int(Qt::AltModifier) << false;
    QTest::newRow("Shift+Escape") << 0 << u"Picture1"_s << int(Qt::Key_Escape)
                                  << int(Qt::ShiftModifier) << false;
}

// OK closes the window and clears its reference, however many tips were shown; a key that is no
// OK leaves both.
void TestFrmRicorda::okKeys()
{
    QFETCH(int, presses);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);

    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    // click() acts at once and leaves the focus alone, so the counter equals presses before the
    // focus is set below.
    for (int i = 0; i < presses; ++i)
        control<QPushButton>(u"cmdNextTip"_s)->click();
    // A disabled button cannot take the focus. The rows that focus cmdNextTip after 3 presses
    // therefore need 3 < lastTip, that is, a table of at least five tips.
    window.findChild<QWidget *>(focus)->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    // Closing destroys the window, so after the key the reference may dangle. The closing branch
    // looks only at this pointer, which turns null when the window is deleted.
    QPointer<FrmRicorda> alive(&window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (!closes) {
        QVERIFY(forms->hasFrmRicorda());
        QVERIFY(window.isVisible());
        QCOMPARE(counter(), QString::number(presses));
        return;
    }
    // The reference must be gone as soon as the key has been handled, while the window itself may
    // live on, hidden, until the event loop deletes it.
    QVERIFY(!forms->hasFrmRicorda());
    QVERIFY(!alive || !alive->isVisible());
    QTRY_VERIFY(alive.isNull()); // released once the event is done
}

void TestFrmRicorda::enterPressesAFocusedNextButton()
{
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    auto *next = control<QPushButton>(u"cmdNextTip"_s);
    // This click does two things: it moves to row 1 and gives the button the focus. Return then
    // has to press that button, giving row 2, and not OK, which would close the window.
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), next);
    QTest::keyClick(next, Qt::Key_Return);
    QCOMPARE(counter(), u"2"_s);
    QVERIFY(window.isVisible());
    QVERIFY(forms->hasFrmRicorda());
}

void TestFrmRicorda::defaultFollowsFocus_data()
{
    // Clicks come first, then tabs. With 1 and 1, the click leaves the focus on the next button
    // and Tab takes it to the bulb, which is no push button, so the default goes back to OK.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("defaultButton");

    QTest::newRow("OK focused at opening") << 0 << 0 << u"cmdOK"_s << u"cmdOK"_s;
    QTest::newRow("next button clicked") << 1 << 0 << u"cmdNextTip"_s << u"cmdNextTip"_s;
    QTest::newRow("tabbed on to the bulb") << 1 << 1 << u"Picture2"_s << u"cmdOK"_s;
    QTest::newRow("focus back on OK") << 1 << 2 << u"cmdOK"_s << u"cmdOK"_s;
    QTest::newRow("tabbed from OK to the panel") << 0 << 1 << u"Picture1"_s << u"cmdOK"_s;
    QTest::newRow("tabbed to the next button") << 0 << 2 << u"cmdNextTip"_s << u"cmdNextTip"_s;
    // The click that brings the last tip disables the focused button; the focus moves on to the
    // bulb.
    QTest::newRow("next button disabled") << lastTip << 0 << u"Picture2"_s << u"cmdOK"_s;
}

// Enter presses the focused push button, or OK; that button, and only that one, looks the default.
void TestFrmRicorda::defaultFollowsFocus()
{
    QFETCH(int, clicks);
    QFETCH(int, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, defaultButton);

    QVERIFY(showActive(forms->frmRicorda()));
    // Real mouse clicks, since click() would not move the focus, and the focus is what these rows
    // are about.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(control<QPushButton>(u"cmdNextTip"_s), Qt::LeftButton);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Both buttons are checked for every row, so two defaults at once fail as surely as none.
    QCOMPARE(control<QPushButton>(u"cmdOK"_s)->isDefault(), defaultButton == u"cmdOK");
    QCOMPARE(control<QPushButton>(u"cmdNextTip"_s)->isDefault(), defaultButton == u"cmdNextTip");
}

void TestFrmRicorda::tabOrder()
{
    QVERIFY(showActive(forms->frmRicorda()));
    QStringList order;
    auto *widget = control<QWidget>(u"cmdOK"_s);
    // Each name is noted before Tab is pressed, so four rounds record four stops and leave widget
    // on the fifth, which must be OK again: the order is a closed ring.
    for (int i = 0; i < 4; ++i) {
        order << widget->objectName();
        QTest::keyClick(widget, Qt::Key_Tab);
        widget = QApplication::focusWidget();
    }
    QCOMPARE(order, (QStringList{u"cmdOK"_s, u"Picture1"_s, u"cmdNextTip"_s, u"Picture2"_s}));
    QCOMPARE(widget, control<QWidget>(u"cmdOK"_s));
}

// The close box closes without OK's handler, so the reference stays.
void TestFrmRicorda::closeBoxLeavesTheReference()
{
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(&window, &event);
    // The event is sent by hand, so what is checked is the window's consent to close, not whether
    // it has vanished from the screen.
    QVERIFY(event.isAccepted());
    QVERIFY(forms->hasFrmRicorda());
}

void TestFrmRicorda::resizingMovesNothing_data()
{
    QTest::addColumn<QSize>("size");
    // The window opens at 361 by 201, so one size exceeds it in both directions and the other
    // falls short in both.
    QTest::newRow("larger") << QSize(700, 500);
    QTest::newRow("smaller") << QSize(120, 90);
}

void TestFrmRicorda::resizingMovesNothing()
{
    QFETCH(QSize, size);
    FrmRicorda &window = forms->frmRicorda();
    QVERIFY(showActive(window));
    // Keyed by object name, so the children's names have to differ: two that shared one would both
    // be compared with the geometry stored last.
    QMap<QString, QRect> before;
    const auto controls = window.findChildren<QWidget *>();
    for (const QWidget *child : controls)
        before[child->objectName()] = child->geometry();
    window.resize(size);
    // The window system may apply the new size later, so this keeps trying; comparing the controls
    // before the resize has arrived would prove nothing.
    QTRY_COMPARE(window.size(), size);
    for (const QWidget *child : controls)
        QCOMPARE(child->geometry(), before[child->objectName()]);
}

void TestFrmRicorda::longestTipWrapsInsideTheLabel()
{
    QVERIFY(showActive(forms->frmRicorda()));
    auto *tip = control<QLabel>(u"lblTipText"_s);
    const QRect geometry = tip->geometry();
    QVERIFY(tip->wordWrap());
    // The tip that needs the most room, wherever it comes.
    const QFontMetrics metrics(tip->font());
    // Wraps the text at the label's width. The rectangle returned may be taller than the label,
    // which is what lets the last check detect a tip that does not fit.
    const auto needed = [&](const QString &text) {
        return metrics.boundingRect(QRect(QPoint(), geometry.size()), Qt::TextWordWrap, text);
    };
    // Only a strictly taller tip replaces the current one, so the earliest wins a tie: heights of
    // 40, 60 and 60 give row 1.
    qsizetype longest = 0;
    for (qsizetype i = 1; i < tips.size(); ++i)
        if (needed(tips[i]).height() > needed(tips[longest]).height())
            longest = i;
    // Row 0 is on show at opening, so the number of clicks equals the row wanted.
    for (qsizetype i = 0; i < longest; ++i)
        control<QPushButton>(u"cmdNextTip"_s)->click();
    QCOMPARE(tip->text(), tips[longest]);
    QCOMPARE(tip->geometry(), geometry);
    const QRect room = needed(tips[longest]);
    // Guards the test itself: a tip that fitted on one line would pass the height check without
    // any wrapping having taken place.
    QVERIFY2(room.height() >= 2 * metrics.height(), "the longest tip should take several lines");
    QVERIFY2(room.height() <= geometry.height(), "the longest tip should fit its label");
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and its generated code must see the
// whole class.
QTEST_MAIN(TestFrmRicorda)
#include "tst_frmricorda.moc"
