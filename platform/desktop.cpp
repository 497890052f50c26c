#include "desktop.h"

#include "x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// A window manager answers within a few milliseconds; past this we go on with no frame rather
// than keep the user waiting.
constexpr std::chrono::milliseconds framePatience{250};

class TaskbarFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The show event comes before the window is mapped, while the state can still be set
        // as a property; the window manager drops it whenever the window is withdrawn.
        if (event->type() == QEvent::Show && !event->spontaneous())
            x11::setSkipTaskbar(*static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

QRect SystemDesktop::screenGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QMargins SystemDesktop::frameExtents(QWidget &window)
{
    const QMargins device = x11::requestFrameExtents(window, framePatience);
    const qreal ratio = window.devicePixelRatioF();
    auto logical = [ratio](int side) { return qRound(side / ratio); };
    return {logical(device.left()), logical(device.top()), logical(device.right()),
            logical(device.bottom())};
}

void keepOffTaskbar(QWidget &window)
{
    window.installEventFilter(new TaskbarFilter(&window));
}

void activate(QWidget &window)
{
    window.activateWindow();
}

} // namespace platform
