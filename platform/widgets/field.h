// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace platform {

// A transparent text label for a number that changes many times a second. A new text is on the
// screen before setText() returns (or before the Hold below ends), and changing it asks the event
// loop for nothing: a label's update request would wake the loop once more every time.
//
// A field can keep the looks of the texts it shows, each drawn once over what lies under it,
// and then paints a text it has seen by copying its look: ten texts a second cost no text layout
// and no repaint of the controls below. What lies below must stay as it is while the window is
// shown; a change of palette, font, style, place or size draws the looks anew. Looks are kept only
// at whole device pixel ratios, where a copy lands on the screen's pixels exactly as the painting
// would.
//
// Where nothing can be painted (a display of 8-bit colour, no memory for the pixels), a field says
// so once on standard error and paints no new text until the window system exposes it again.
class Field : public QWidget
{
    Q_OBJECT
public:
    explicit Field(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // Draws the text that many pixels lower (higher, when negative) than the alignment puts it.
    void setBaselineShift(int pixels);

    // How many looks to keep: 0, the default, paints every text afresh over the window's own
    // painting of what lies below.
    void setKeptLooks(int count);

    // While a hold lives, fields whose text changes are painted when it ends instead, each on its
    // own and the last changed first. A timer tick that writes its fields in the order they turn
    // over (tenths first) thus paints the one that changes every time last: the X server, woken
    // by the tick's first flush, is not kept waiting while a bigger field is painted.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        friend class Field;
        std::vector<QPointer<Field>> m_changed;
        Hold *m_outer;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Look
    {
        QString text;
        QImage image;
    };

    bool keepsLooksAt(qreal ratio) const;
    void takeOpacityFor(qreal ratio);
    void drawText(QPainter &painter) const;
    void drawBelow(QPainter &painter) const;
    const QImage &below(QImage::Format format, qreal ratio);
    void forgetLooks();

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    int m_baselineShift = 0;
    int m_keptLooks = 0;
    QImage m_below;
    std::vector<Look> m_looks;
};

} // namespace platform
