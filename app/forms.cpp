// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms.h"

#include "frmricorda.h"
#include "frmrovescia.h"

#include <QCoreApplication>
#include <QEvent>

namespace app {

namespace {
Forms *current = nullptr;
}

Forms::Forms(platform::Runtime &runtime, platform::Desktop &desktop)
    : m_runtime(runtime)
    , m_desktop(desktop)
{
    Q_ASSERT(!current);
    current = this;
}

Forms::~Forms()
{
    // A tips window cleared in the last event is still waiting for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    current = nullptr;
}

FrmRovescia &Forms::frmRovescia()
{
    if (!m_frmRovescia)
        m_frmRovescia = std::make_unique<FrmRovescia>(m_runtime, m_desktop);
    return *m_frmRovescia;
}

FrmRicorda &Forms::frmRicorda()
{
    if (!m_frmRicorda)
        m_frmRicorda = std::make_unique<FrmRicorda>(m_desktop);
    return *m_frmRicorda;
}

void Forms::clearFrmRicorda()
{
    if (m_frmRicorda)
        m_frmRicorda.release()->deleteLater();
}

Forms &forms()
{
    Q_ASSERT(current);
    return *current;
}

} // namespace app
