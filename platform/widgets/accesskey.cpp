// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accesskey.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

namespace platform {

namespace {

// As long as Qt shows a button pressed by its access key.
constexpr int pressedLookMs = 100;

class AccessKeyClicker : public QObject
{
public:
    explicit AccessKeyClicker(QAbstractButton &button)
        : QObject(&button)
        , m_button(button)
    {
        m_pressedLook.setSingleShot(true);
        m_pressedLook.setInterval(pressedLookMs);
        connect(&m_pressedLook, &QTimer::timeout, this, [this] { m_button.setDown(false); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut: {
            const auto *shortcut = static_cast<const QShortcutEvent *>(event);
            // An ambiguous key only moves the focus, which Qt does well enough.
            if (shortcut->isAmbiguous() || shortcut->key() != m_button.shortcut() ||
                !m_button.isEnabled())
                return false;
            const QPointer<QAbstractButton> button(&m_button);
            m_button.click();
            // The click may have deleted the button (and this filter with it), disabled it or
            // closed its window.
            if (button && m_button.isEnabled() && m_button.isVisible()) {
                m_button.setDown(true);
                m_pressedLook.start();
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            // The mouse or the space bar may press the button meanwhile; from then on its
            // pressed state is theirs to release.
            if (m_pressedLook.isActive()) {
                m_pressedLook.stop();
                m_button.setDown(false);
            }
            return false;
        default:
            return false;
        }
    }

private:
    QAbstractButton &m_button;
    QTimer m_pressedLook;
};

} // namespace

void clickOnEveryAccessKey(QAbstractButton &button)
{
    button.installEventFilter(new AccessKeyClicker(button));
}

} // namespace platform
