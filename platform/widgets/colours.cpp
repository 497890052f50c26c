// SPDX-FileCopyrightText: 2026 The CountDown developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace platform {

namespace {

QColor rgbColour(std::uint32_t value)
{
    return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>((value >> 16) & 0xFF)};
}

// The palette role that stands for a scheme entry, or nothing for a plain colour.
std::optional<QPalette::ColorRole> schemeRole(std::uint32_t value)
{
    if ((value & 0x80000000u) == 0)
        return std::nullopt;
    switch (value & 0xFFu) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlighted item
        return QPalette::Highlight;
    case 14: // text of a highlighted item
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 18: // button text
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

void setForeColour(QWidget &widget, std::uint32_t value)
{
    if (auto role = schemeRole(value)) {
        widget.setForegroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, rgbColour(value));
    widget.setPalette(palette);
    widget.setForegroundRole(QPalette::WindowText);
}

void setBackColour(QWidget &widget, std::uint32_t value)
{
    if (auto role = schemeRole(value)) {
        widget.setBackgroundRole(*role);
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, rgbColour(value));
    widget.setPalette(palette);
    widget.setBackgroundRole(QPalette::Window);
}

} // namespace platform
