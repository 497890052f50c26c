// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/placement/placement.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class Desktop;
class Picture;
} // namespace platform

namespace app {

// The tip of the day: a reminder for each press of the next button, then a final suggestion.
// The number of presses is kept as text in the tip label's tag.
class FrmRicorda : public QDialog
{
    Q_OBJECT
public:
    explicit FrmRicorda(platform::Desktop &desktop, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void cmdNextTip_Click();
    void cmdOK_Click();
    void describeTip();

    platform::Placement m_placement;

    // Controls, from back to front.
    QPushButton *cmdOK = nullptr;
    platform::Picture *Picture1 = nullptr;
    QLabel *lblTipText = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdNextTip = nullptr;
    platform::Picture *Picture2 = nullptr;
};

} // namespace app
