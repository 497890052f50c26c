// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

// Small xcb helpers with no Qt in them, shared with the benchmark's damage watcher.
namespace platform::xcb {

// xcb replies are malloc'ed and the caller frees them.
template<class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply> ReplyPtr<Reply> take(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    auto reply = take(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace platform::xcb
