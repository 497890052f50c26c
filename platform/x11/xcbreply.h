// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

// Small xcb helpers with no Qt in them, shared with the benchmark's damage watcher.
namespace platform::x11 {

// xcb replies are malloc'ed and the caller frees them.
template<class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply> ReplyPtr<Reply> take(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Asks for every name's atom; the answers are read later, with answeredAtoms().
template<std::size_t N>
std::array<xcb_intern_atom_cookie_t, N> askAtoms(xcb_connection_t *c,
                                                 const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    return cookies;
}

// The atoms asked for, XCB_ATOM_NONE for any the server did not answer.
template<std::size_t N>
std::array<xcb_atom_t, N> answeredAtoms(xcb_connection_t *c,
                                        const std::array<xcb_intern_atom_cookie_t, N> &cookies)
{
    std::array<xcb_atom_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        auto reply = take(xcb_intern_atom_reply(c, cookies[i], nullptr));
        result[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return result;
}

// Interns every name with one round trip.
template<std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t *c, const std::array<const char *, N> &names)
{
    return answeredAtoms(c, askAtoms(c, names));
}

inline xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    return internAtoms<1>(c, {name})[0];
}

} // namespace platform::x11
