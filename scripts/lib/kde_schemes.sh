# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# KDE's colour schemes and fonts as a desktop's kdeglobals gives them, each function printing one
# file: Breeze Dark, a high-contrast black scheme, and a 14 pt font. Sourced by
# tests/e2e/colour_schemes.sh, which measures both windows under them, and by
# scripts/screenshots.sh, which photographs them under Breeze Dark.

# A kdeglobals colour group: background and text.
kde_group() {
    printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=%s\n' "$1" "$2" "$3"
}
breeze_dark() {
    kde_group Window 35,38,41 252,252,252
    kde_group View 27,30,32 252,252,252
    kde_group Button 49,54,59 252,252,252
    kde_group Selection 61,174,233 252,252,252
    kde_group Tooltip 49,54,59 252,252,252
    printf '[General]\nColorScheme=BreezeDark\n'
}
high_contrast() {
    kde_group Window 0,0,0 255,255,255
    kde_group View 0,0,0 255,255,255
    kde_group Button 0,0,0 255,255,255
    kde_group Selection 0,255,255 0,0,0
    kde_group Tooltip 0,0,0 255,255,255
    printf '[General]\nColorScheme=HighContrastBlack\n'
}
large_font() {
    printf '[General]\nfont=DejaVu Sans,14,-1,5,50,0,0,0,0,0\n'
}
