#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tips window where the only fonts are bitmap ones, X's own (xfonts-base) and fontconfig has
# no rules to refuse them: its heading shows whole, every word of it, in a smaller size of the face
# where the design's size would wrap its last word out of sight.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

fonts=$WORK/fonts.conf
{
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd"><fontconfig>'
    echo "<dir>/usr/share/fonts/X11/misc</dir><cachedir>$WORK/fontconfig</cachedir></fontconfig>"
} >"$fonts"
export FONTCONFIG_FILE=$fonts
echo "the only face: $(fc-match sans-serif)"

start_desktop 1024x768x24
start_app
wait_window "$CAPTION" >/dev/null
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")

# The words of the heading (Label1, right of the icon, 48 to 262 across, 14 to 43 down), as runs
# of columns with ink apart by more than the dots of "che..." are.
heading_words() {
    xwd -silent -id "$tips" | convert xwd:- -crop 214x30+48+14 +repage -colorspace gray \
        -threshold 50% -negate -scale 214x1! -depth 8 txt:- |
        awk -F'[ ,:()]+' 'NR > 1 { if ($3 > 0) { if (gap > 6 || !seen) words++; gap = 0; seen = 1 }
                                   else gap++ } END { print words + 0 }'
}
# Once it is painted.
heading_shown() {
    local words
    words=$(heading_words)
    echo "$words"
    [ "$words" -gt 0 ]
}
until_true 5 heading_shown || true
expect_eq "$LAST" 4 "words of 'Non tutti sanno che...' the heading shows"
xdotool key Escape
wait_exit 3 0
echo "bitmap fonts: ok"
