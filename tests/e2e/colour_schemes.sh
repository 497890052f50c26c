#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Both windows under the colour schemes and fonts desktops ship: the default, KDE's Breeze Dark, a
# high-contrast black scheme, GTK's Adwaita dark, and KDE with a 14 pt font. The texts and frames
# on the fixed white panel and over the tiles stand out, and the buttons' text is whole.
# COUNTDOWN_SHOTS=folder keeps the screenshots there. COUNTDOWN_BEFORE=another build of the program:
# under the default scheme both windows must look the same in it, pixel for pixel, but for the
# digits drawn.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
# Qt's GTK platform theme, for the GTK row; without it that row is skipped.
gtk_theme=
for plugin in /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so; do
    [ ! -e "$plugin" ] || gtk_theme=$plugin
done
measure=$(dirname "$0")/colour_schemes.py
tile=$(dirname "$0")/../../assets/crocifisso.jpg

. "$(dirname "$0")/../../scripts/lib/kde_schemes.sh"

start_desktop 1024x768x24
# Runs the program ($3, default $COUNTDOWN) in the scheme $1 (kde:FUNCTION or gtk:THEME or
# default) and takes both windows; the screenshots go to $WORK/$2.countdown.png and
# $WORK/$2.tips.png.
shoot_scheme() {
    local scheme=$1 name=$2 program=${3:-$COUNTDOWN} home=$WORK/$2.home countdown tips
    mkdir -p "$home/.config"
    (
        export HOME=$home
        unset QT_QPA_PLATFORMTHEME GTK_THEME KDE_SESSION_VERSION
        export XDG_CURRENT_DESKTOP=none
        case $scheme in
        kde:*)
            "${scheme#kde:}" >"$home/.config/kdeglobals"
            export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
            ;;
        gtk:*) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=${scheme#gtk:} ;;
        esac
        exec "$program"
    ) >"$WORK/app.out" 2>"$WORK/app.err" &
    APP=$!
    PIDS+=("$APP")
    countdown=$(wait_window "$CAPTION" 10)
    # The fonts come after the first frame, from the event loop.
    handled "$countdown"
    xwd -silent -id "$countdown" | convert xwd:- "$WORK/$name.countdown.png"
    wmctrl -c "$CAPTION"
    tips=$(wait_window "Suggerimento del giorno" 10)
    # Active, with OK's focus drawn.
    wait_active "$tips" "the tips window"
    handled "$tips"
    xwd -silent -id "$tips" | convert xwd:- "$WORK/$name.tips.png"
    xdotool key Escape
    wait_exit 5 0
}

# The same, measured.
try_scheme() {
    local name=$2
    shoot_scheme "$@"
    echo "== $name"
    /usr/bin/python3 "$measure" "$WORK/$name.countdown.png" "$WORK/$name.tips.png" "$tile" ||
        fail "$name: $(tail -n 1 "$WORK/app.err")"
    [ -z "${COUNTDOWN_SHOTS:-}" ] || cp "$WORK/$name".*.png "$COUNTDOWN_SHOTS/"
}

# The box of the ink inside the next button (272, 40, 81 x 25) within its bevel: width, height, left, top.
button_ink() {
    convert "$1" -crop 79x23+273+41 +repage -colorspace gray -negate -threshold 40% -trim \
        -format '%w %h %X %Y' info: | tr -d +
}

try_scheme default default
try_scheme kde:breeze_dark breeze-dark
try_scheme kde:high_contrast high-contrast
if [ -n "$gtk_theme" ]; then try_scheme gtk:Adwaita:dark adwaita-dark; fi
try_scheme kde:large_font kde-14pt

if [ -n "${COUNTDOWN_BEFORE:-}" ]; then
    shoot_scheme default before "$COUNTDOWN_BEFORE"
    # The fields' insides, where the digits drawn at random are, left out.
    fields=(-fill black -draw 'rectangle 28,64 106,102' -draw 'rectangle 159,64 213,102'
        -draw 'rectangle 227,64 281,102' -draw 'rectangle 296,64 350,102'
        -draw 'rectangle 372,64 402,102')
    for window in countdown tips; do
        for shot in before default; do
            convert "$WORK/$shot.$window.png" "${fields[@]}" "$WORK/$shot.$window.masked.png"
        done
        changed=$(compare -metric AE "$WORK/before.$window.masked.png" \
            "$WORK/default.$window.masked.png" null: 2>&1) || true
        echo "$window window: $changed pixels differ from $COUNTDOWN_BEFORE"
        [ "$changed" = 0 ] || fail "the default look of the $window window moved"
    done
fi

# The whole of "Successivo" at 14 pt: as wide as at the default size or wider, and clear of the
# bevel on both sides (a cut text runs into it).
read -r w0 h0 _ _ <<<"$(button_ink "$WORK/default.tips.png")"
read -r w1 h1 x1 _ <<<"$(button_ink "$WORK/kde-14pt.tips.png")"
echo "Successivo: ${w0}x$h0 at the default size, ${w1}x$h1 at 14 pt, from $x1 of 79"
{ [ "$w1" -ge "$w0" ] && [ "$x1" -gt 0 ] && [ $((x1 + w1)) -lt 79 ]; } ||
    fail "Successivo is cut at 14 pt: ${w1}x$h1 at $x1"
if [ -z "$gtk_theme" ]; then
    echo "SKIP: Adwaita dark: qt6-gtk-platformtheme is not installed"
    exit 77
fi
echo "colour schemes: ok"
