// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace platform {
class Desktop;
class Runtime;
} // namespace platform

namespace app {

class FrmRicorda;
class FrmRovescia;

// The program's one instance of each window, created on first use with the services the windows
// are built on. Only one set exists at a time; the windows find it through forms().
class Forms
{
public:
    Forms(platform::Runtime &runtime, platform::Desktop &desktop);
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    FrmRovescia &frmRovescia();
    FrmRicorda &frmRicorda();
    bool hasFrmRicorda() const { return m_frmRicorda != nullptr; }
    // Releases the tips window; it is deleted once the event that cleared it is done.
    void clearFrmRicorda();

private:
    platform::Runtime &m_runtime;
    platform::Desktop &m_desktop;
    std::unique_ptr<FrmRovescia> m_frmRovescia;
    std::unique_ptr<FrmRicorda> m_frmRicorda;
};

Forms &forms();

} // namespace app
