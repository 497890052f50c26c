// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/desktop.h"

// A screen of the test's size and a window manager that announces the test's frame.
class FakeDesktop : public platform::Desktop
{
public:
    QRect screen{0, 0, 1024, 768};
    QMargins frame;
    int frameRequests = 0;
    // Tells the window the frame as a window manager does once the window is mapped.
    FrameLearned learnFrame;

    QRect screenGeometry() const override { return screen; }
    QMargins frameExtents(QWidget &, FrameLearned learned) override
    {
        ++frameRequests;
        learnFrame = std::move(learned);
        return frame;
    }
};
