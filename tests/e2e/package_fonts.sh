#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tips window with only the fonts the package brings, as on a minimal install: the buttons'
# text is proportional. Without a proportional sans-serif, fontconfig's default sans-serif is
# Liberation Mono and "Successivo" fills its button.
# Needs COUNTDOWN_FONT_PACKAGES: the font packages the Debian package depends on.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# A fontconfig set-up with the system's rules but only those packages' fonts.
fonts=$WORK/fonts.conf
{
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd"><fontconfig>'
    for package in ${COUNTDOWN_FONT_PACKAGES:?the font packages}; do
        dpkg -L "$package" | grep -E '\.(ttf|otf)$' | xargs -r -n1 dirname
    done | sort -u | sed 's|.*|<dir>&</dir>|'
    echo "<cachedir>$WORK/fontconfig</cachedir>"
    echo '<include ignore_missing="yes">/etc/fonts/conf.d</include></fontconfig>'
} >"$fonts"
export FONTCONFIG_FILE=$fonts
echo "default sans-serif: $(fc-match sans-serif)"

start_desktop 1024x768x24
start_app
wait_window "$CAPTION" >/dev/null
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")

# Width of the dark text inside a button, its bevel left out; 0 before the first paint. In a
# monospaced font "Successivo" is five times as wide as "OK"; in DejaVu Sans or Liberation Sans
# about four times.
ink_width() {
    convert "$WORK/tips.png" -crop "$1" +repage -colorspace gray -threshold 50% -format '%@' info: |
        cut -dx -f1
}
# The ink widths of both buttons' texts, "OK NEXT", once both show.
button_texts() {
    local ok next
    xwd -silent -id "$tips" | convert xwd:- "$WORK/tips.png"
    ok=$(ink_width 75x19+275+11)   # cmdOK at 272, 8, 81 × 25
    next=$(ink_width 75x19+275+43) # cmdNextTip at 272, 40, 81 × 25
    echo "$ok $next"
    [ "$ok" -gt 0 ] && [ "$next" -gt 0 ]
}
wait_for 10 "both buttons' texts to show" button_texts
read -r ok next <<<"$LAST"
echo "text widths: OK $ok, Successivo $next"
{ [ "$ok" -gt 0 ] && [ "$next" -gt "$ok" ]; } || fail "no button text found ($ok, $next)"
[ $((next * 10)) -lt $((ok * 46)) ] ||
    fail "the buttons' font is monospaced: Successivo is $next pixels wide, OK $ok"
xdotool key Escape
wait_exit 3 0
echo "package fonts: ok"
