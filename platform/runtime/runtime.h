// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTime>
#include <cstdint>
#include <random>

namespace platform {

// The clock, the random generator and the way out of the program: everything the clock logic
// takes from its surroundings, behind an interface so that tests can fix time and draws.
class Runtime
{
public:
    virtual ~Runtime() = default;

    // Restarts the generator from a number; the program seeds once, before its first draw.
    virtual void seed(float value) = 0;
    // A value in [0, 1), never 1.
    virtual float nextRandom() = 0;
    virtual float secondsSinceMidnight() = 0;
    // The local time of day, read anew at each call.
    virtual QTime currentTime() = 0;
    // Ends the program at once: no close request or other event runs afterwards.
    virtual void endProgram(int status) = 0;
};

// The real clock and a Mersenne Twister.
class SystemRuntime : public Runtime
{
public:
    void seed(float value) override;
    float nextRandom() override;
    float secondsSinceMidnight() override;
    QTime currentTime() override;
    void endProgram(int status) override;

private:
    std::mt19937 m_generator;
};

// Maps 32 random bits to [0, 1) by their top 24, which a float holds exactly: unlike
// std::generate_canonical<float>, this can never round up to 1.
float unitInterval(std::uint32_t bits);

} // namespace platform
