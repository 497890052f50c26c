// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "field.h"
#include "picture.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <mutex>

namespace platform {

namespace {

constexpr const char *windowProperty = "countdownAccessibleWindow";
constexpr const char *decorativeProperty = "countdownDecorative";
constexpr const char *announcementProperty = "countdownAnnouncement";

// A static text whose value is the number it shows. Qt's AT-SPI bridge offers the value through
// the Value interface (current and minimum value), which is where screen readers look for it; the
// text itself stays available as the Value text for other clients.
class AccessibleField : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleField(Field *field)
        : QAccessibleWidget(field, QAccessible::StaticText)
    {}

    // Screen readers read a label by its name: the name carries the digits, read afresh each
    // time (nothing is cached, as no change is announced).
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        if (t == QAccessible::Name)
            return QAccessibleWidget::text(t) + u' ' + field()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return field()->text().toInt(); }
    void setCurrentValue(const QVariant &) override {} // read-only: the clock writes it
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Field *field() const { return static_cast<Field *>(widget()); }
};

// A top-level window with a window's role (a plain widget would be a "filler") whose children are
// its controls less the decorative ones. Its name is its caption, as for any window.
class AccessibleWindow : public QAccessibleWidget
{
public:
    AccessibleWindow(QWidget *window, QAccessible::Role role)
        : QAccessibleWidget(window, role)
    {}

    int childCount() const override { return int(controls().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = controls();
        if (index < 0 || index >= list.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(controls().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    // Where Am I on a window with no focused control reads its description: its fields, as they
    // read now.
    QString text(QAccessible::Text t) const override
    {
        QString own = QAccessibleWidget::text(t);
        if (t != QAccessible::Description || !own.isEmpty())
            return own;
        QStringList fields;
        for (QWidget *control : controls()) {
            if (qobject_cast<Field *>(control) != nullptr)
                fields << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        }
        return fields.join(u", ");
    }

private:
    QList<QWidget *> controls() const
    {
        QList<QWidget *> list;
        for (QObject *object : widget()->children()) {
            auto *control = qobject_cast<QWidget *>(object);
            if (control && !control->isWindow() && !control->property(decorativeProperty).toBool())
                list.append(control);
        }
        return list;
    }
};

// The latest text to announce in a window, as a notification: a reader speaks a notification's
// name when it shows, wherever the focus is. It is no control, so no reader meets it on its way
// through the window; it belongs to the window as an object only.
class AccessibleAnnouncement : public QAccessibleObject
{
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property(announcementProperty).toString()
                                      : QString();
    }
    // The application's, not the window's: a reader presents a notification after the ancestors
    // it has not presented yet, and would read the window again with the tip's label in it.
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (object->property(announcementProperty).isValid())
        return new AccessibleAnnouncement(object);
    if (auto *field = qobject_cast<Field *>(object)) {
        if (className == QLatin1String(Field::staticMetaObject.className()))
            return new AccessibleField(field);
    }
    const QVariant window = object->property(windowProperty);
    if (window.isValid())
        return new AccessibleWindow(static_cast<QWidget *>(object),
                                    static_cast<QAccessible::Role>(window.toInt()));
    if (auto *picture = qobject_cast<Picture *>(object)) {
        if (className == QLatin1String(Picture::staticMetaObject.className()))
            return new QAccessibleWidget(
                picture, picture->picture().isNull() ? QAccessible::Pane : QAccessible::Graphic);
    }
    return nullptr;
}

// Qt's bridge to AT-SPI asks where the accessibility bus is once the event loop runs, and drops
// what happens before it is there: on a loaded machine the window can be active by then, and a
// screen reader would never present it. Once a reader listens, the active window says again that
// it is active.
class ActiveWindowRetold : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        QWidget *window = QApplication::activeWindow();
        if (window == nullptr || !window->property(windowProperty).isValid())
            return;
        // The bridge is told before it sets itself up to pass events on; by the next turn of the
        // event loop it has.
        QTimer::singleShot(0, window, [window] {
            if (!window->isActiveWindow() || !QAccessible::isActive())
                return;
            QAccessible::State activated;
            activated.active = true;
            QAccessibleStateChangeEvent told(window, activated);
            QAccessible::updateAccessibility(&told);
        });
    }
};

void installFactory()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        QAccessible::installFactory(factory);
        static ActiveWindowRetold retold;
        QAccessible::installActivationObserver(&retold);
    });
}

// An active screen reader may have had the plain interface of a widget made already.
template<typename Ours> void dropOtherInterface(QWidget &widget)
{
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(&widget);
    if (current && !dynamic_cast<Ours *>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

} // namespace

void setAccessibleField(Field &field, const QString &name)
{
    installFactory();
    dropOtherInterface<AccessibleField>(field);
    field.setAccessibleName(name);
}

void setAccessibleWindow(QWidget &window, WindowRole role)
{
    installFactory();
    window.setProperty(windowProperty,
                       int(role == WindowRole::dialog ? QAccessible::Dialog : QAccessible::Window));
    dropOtherInterface<AccessibleWindow>(window);
}

void setDecorative(QWidget &control)
{
    installFactory();
    control.setProperty(decorativeProperty, true);
}

void announce(QWidget &window, const QString &text)
{
    installFactory();
    auto *announcement = window.findChild<QObject *>(QString::fromLatin1(announcementProperty),
                                                     Qt::FindDirectChildrenOnly);
    if (announcement == nullptr) {
        announcement = new QObject(&window);
        announcement->setObjectName(QString::fromLatin1(announcementProperty));
    }
    announcement->setProperty(announcementProperty, text);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace platform
