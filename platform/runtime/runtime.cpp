// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

#include <QCoreApplication>
#include <bit>

namespace platform {

void SystemRuntime::seed(float value)
{
    // Every distinct seed value gives a distinct sequence, including fractions of a second.
    m_generator.seed(std::bit_cast<std::uint32_t>(value));
}

float SystemRuntime::nextRandom()
{
    return unitInterval(static_cast<std::uint32_t>(m_generator()));
}

float SystemRuntime::secondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

QTime SystemRuntime::currentTime()
{
    return QTime::currentTime();
}

void SystemRuntime::endProgram(int status)
{
    // exit(), not quit(): quit() would first close every window and so raise close requests.
    QCoreApplication::exit(status);
}

float unitInterval(std::uint32_t bits)
{
    constexpr float step = 1.0f / 16777216.0f; // 2^-24
    return static_cast<float>(bits >> 8) * step;
}

} // namespace platform
