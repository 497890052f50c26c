// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

namespace platform {

// A label with a single-line sunken border and no text. The border is all it paints and it paints
// every pixel of it, so at whole device pixel ratios it claims only its border: a control inside
// it is repainted without repainting the label, and nothing under the border is painted for
// nothing. At other ratios the border's pixels need not match the label's outline, and the label
// is painted like any other.
class Border : public QFrame
{
    Q_OBJECT
public:
    explicit Border(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void takeShape(bool opaque);

    qreal m_shapedFor = 0;
};

} // namespace platform
