// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/runtime/runtime.h"

#include <QList>
#include <QTime>

// A runtime whose clock and draws the test sets, and which records how the program asked to end.
class FakeRuntime : public platform::Runtime
{
public:
    QTime now{10, 45, 0};
    float secondsOfDay = 38700.0f;
    QList<float> draws;
    QList<float> seeds;
    int drawsTaken = 0;
    int timeReadings = 0;
    int endStatus = -1;
    int endCalls = 0;

    // A value whose product with `range`, floored, is `wanted`.
    static float drawFor(int wanted, int range)
    {
        return (static_cast<float>(wanted) + 0.5f) / static_cast<float>(range);
    }

    void seed(float value) override { seeds.append(value); }
    float nextRandom() override { return draws.value(drawsTaken++, 0.0f); }
    float secondsSinceMidnight() override { return secondsOfDay; }
    QTime currentTime() override
    {
        ++timeReadings;
        return now;
    }
    void endProgram(int status) override
    {
        endStatus = status;
        ++endCalls;
    }
};
