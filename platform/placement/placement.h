// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "frame.h"

#include <QMargins>
#include <QRect>
#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

class Desktop;

// Puts a top-level window where it belongs and keeps it there while the window manager frames
// it: its outer box, frame included, or its client area at a given place, however the manager
// tells its frame (before the map, at the map, or not at all) and wherever it first puts the
// window. A manager that places its frame, or forgets its border, where the client was asked to
// go is asked again, that much the other way, within moments of the map, until the manager's
// offset has grown twice running, and a few times at most, so that no window keeps moving. A window
// moved by hand once it stood in its place stays there. A frame no manager draws is ignored,
// whenever it is told, as if the manager had told nothing.
class Placement
{
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    Placement(QWidget &window, Desktop &desktop, Now now = std::chrono::steady_clock::now);

    // A window of fixed size whose outer box is `outer`, and whose client area needs at least
    // `least` for what it shows. Call it before the native window exists.
    void placeOuter(const QRect &outer, const QSize &least);
    // A window whose client area opens at `client`. Call it before the native window exists.
    void placeClient(const QRect &client);

    // The frame known so far.
    QMargins frame() const { return m_box.frame(); }

    static constexpr int maxCorrections = 5;
    // How long after the window first stood in its place a move is still the manager's: quicker
    // than any hand can reach a window it has just seen appear.
    static constexpr std::chrono::milliseconds managersMoment{300};

private:
    void ask();
    QRect wanted() const;
    bool plausible(const QMargins &frame) const;
    void observed(const QMargins &frame, const QRect &client);
    void request(const QRect &client);
    bool givesIn() const;

    QWidget &m_window;
    Desktop &m_desktop;
    bool m_outerFixed = false;
    OuterBox m_box;
    QSize m_least;
    QRect m_client;
    QRect m_requested;
    // Where the client was when the last correction was asked for, until the manager answers.
    std::optional<QRect> m_before;
    Now m_now;
    // Whether the manager has told of the window before: the first time is the map.
    bool m_toldBefore = false;
    // Where the client stood once it was where it belongs, and since when.
    std::optional<QRect> m_placed;
    std::chrono::steady_clock::time_point m_placedAt;
    int m_corrections = 0;
    // The manager's offset for the last correction, until the window stands where it belongs.
    std::optional<QPoint> m_lastOffset;
    // How many requests running the manager's offset has grown.
    int m_offsetGrew = 0;
};

} // namespace platform
