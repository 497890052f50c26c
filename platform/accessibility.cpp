// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <mutex>

namespace platform {

namespace {

constexpr const char *fieldProperty = "countdownAccessibleField";

// A static text whose value is the number it shows. Qt's AT-SPI bridge offers the value through
// the Value interface (current and minimum value), which is where screen readers look for it; the
// text itself stays available as the Value text for other clients.
class AccessibleField : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleField(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return label()->text().toInt(); }
    void setCurrentValue(const QVariant &) override {} // read-only: the clock writes it
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

QAccessibleInterface *fieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLabel") && object->property(fieldProperty).toBool())
        return new AccessibleField(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

void setAccessibleField(QLabel &field, const QString &name)
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(fieldFactory); });
    field.setProperty(fieldProperty, true);
    // An active screen reader may have had the plain label's interface made already.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(&field);
    if (current && !dynamic_cast<AccessibleField *>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    // A label with a name of its own reports no name change when its text changes.
    field.setAccessibleName(name);
}

} // namespace platform
