// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/clock.h"
#include "platform/placement/placement.h"
#include "platform/widgets/twips.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QTimer;

namespace platform {
class Border;
class Desktop;
class Field;
class Picture;
class Runtime;
} // namespace platform

namespace app {

// The countdown window: the time left, drawn at random, counted down tenth by tenth over a
// background of crucifix tiles.
class FrmRovescia : public QWidget, private countdown::Fields
{
    Q_OBJECT
public:
    FrmRovescia(platform::Runtime &runtime, platform::Desktop &desktop, QWidget *parent = nullptr);

    // Sets the text colour of the fields, the plates and the caption, and the back colour of the
    // tenths frame. Nothing in the program calls it.
    void Colora(const std::uint32_t &col);

    // Where the design puts each field, in the order of countdown::Field, days first. The frames
    // of the first four have their field's rectangle. The benchmarks take the tenths field's
    // place, where every tick shows, and the fields' sizes from here.
    static constexpr std::array<platform::TwipsRect, 5> fieldRects{{
        {405, 945, 1215, 615},
        {2370, 945, 855, 615},
        {3390, 945, 855, 615},
        {4425, 945, 855, 615},
        {5610, 1065, 375, 495},
    }};
    static constexpr platform::TwipsRect fieldRect(countdown::Field field)
    {
        return fieldRects[static_cast<std::size_t>(field)];
    }

    // The outer geometry as the load handler wrote it, in twips.
    float outerLeft() const { return m_outerLeft; }
    float outerTop() const { return m_outerTop; }
    float outerWidth() const;
    float outerHeight() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_QueryUnload(std::int16_t &Cancel, std::int16_t UnloadMode);
    void MMTimer1_Timer();
    void Sorteggia();
    void Decrementa();

    void setDesignFonts();
    void setOuterSize(float width, float height);
    void setOuterPosition(float left, float top);
    QSize contentSize() const;

    // countdown::Fields
    QString text(countdown::Field field) const override;
    void setText(countdown::Field field, const QString &text) override;
    void setTimerEnabled(bool enabled) override;
    platform::Field *control(countdown::Field field) const;

    platform::Runtime &m_runtime;
    platform::Desktop &m_desktop;
    platform::Placement m_placement;
    QSize m_outerSize;
    float m_outerLeft = 0;
    float m_outerTop = 0;

    // Controls, in paint order from back to front.
    std::array<platform::Picture *, 14> Image1{};
    platform::Field *lblGiorni = nullptr;
    platform::Field *lblOre = nullptr;
    platform::Field *lblMinuti = nullptr;
    platform::Field *lblSecondi = nullptr;
    std::array<QLabel *, 5> lblTarghetta{};
    platform::Field *lblDecimi = nullptr;
    platform::Border *Label6 = nullptr;
    platform::Border *Label2 = nullptr;
    platform::Border *Label3 = nullptr;
    platform::Border *Label4 = nullptr;
    platform::Border *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *MMTimer1 = nullptr;
};

} // namespace app
