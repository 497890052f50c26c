#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Hundreds of random keys and clicks, as fast as they come, over either window never crash the
# program: the countdown window keeps counting, and the tips window always shows one of its
# texts, until a key or click that closes it ends the program with status 0.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

SEED=${SEED:-20261222}
RANDOM=$SEED
echo "seed $SEED"
EVENTS=400

start_desktop 1024x768x24

# Keys typed into the focused window; the closing ones only where $1 is "all".
random_burst() {
    local window=$1 which=$2 avoid=${3:-} x y l t r b commands=()
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local keys=(a s d k o q z 1 5 9 Tab shift+Tab alt+s alt+S alt+o Left Right Up Down Home End
        BackSpace Delete F1 ctrl+c ctrl+w shift+s)
    [ "$which" = all ] && keys+=(Return KP_Enter Escape space Return Escape space)
    for _ in $(seq "$EVENTS"); do
        if ((RANDOM % 2)); then
            commands+=(key --delay 1 "${keys[RANDOM % ${#keys[@]}]}")
        else
            x=$((RANDOM % WIDTH))
            y=$((RANDOM % HEIGHT))
            # The OK button, where clicks must not land yet: "left top right bottom".
            if [ -n "$avoid" ]; then
                read -r l t r b <<<"$avoid"
                ((x >= l && x <= r && y >= t && y <= b)) && x=$((l - 1))
            fi
            commands+=(mousemove --window "$window" "$x" "$y" click --repeat $((1 + RANDOM % 2))
                --delay 1 $((1 + RANDOM % 3)))
        fi
    done
    xdotool "${commands[@]}" 2>/dev/null || true
    # A burst without closing keys has closed nothing and crashed nothing once the program has
    # handled all of it.
    [ "$which" = all ] || handled "$window" "the program, after a burst without closing keys,"
}

# Whether the program has ended.
program_ended() { ! kill -0 "$APP" 2>/dev/null; }

# Every text of the tips window, as its rows show them.
start_app
wait_window "$CAPTION" >/dev/null
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")
wait_active "$tips" "the tips window"
record_tips "$tips"
xdotool key Escape
wait_exit 3 0

# The countdown window: nothing the user types or clicks there closes it or stops it.
start_app
countdown=$(wait_window "$CAPTION")
xdotool windowactivate --sync "$countdown" 2>/dev/null || true
before=$(client_geometry "$countdown")
random_burst "$countdown" safe
expect_counting "$countdown" "after the burst"
kill -0 "$APP" 2>/dev/null || fail "the program ended in the burst over the countdown window"
expect_eq "$(wait_window "$CAPTION")" "$countdown" "the countdown window"
expect_eq "$(client_geometry "$countdown")" "$before" "countdown window geometry"
xdotool search --name '^Suggerimento del giorno$' >/dev/null 2>&1 && fail "a tips window opened"

# The tips window, first without the keys and clicks that close it, then with all of them.
wmctrl -c "$CAPTION"
tips=$(wait_window "Suggerimento del giorno")
xdotool windowactivate --sync "$tips" 2>/dev/null || true
random_burst "$tips" safe "272 8 352 32"
kill -0 "$APP" 2>/dev/null || fail "the program ended in the burst without closing keys"
xdotool mousemove --window "$tips" 100 100
poll tip_known "$tips" || fail "the tips window shows none of its texts"
echo "the tips window shows text $(tip_shown "$tips")"

for round in 1 2 3; do
    random_burst "$tips" all
    kill -0 "$APP" 2>/dev/null || { echo "round $round closed the program"; break; }
    xdotool mousemove --window "$tips" 100 100 2>/dev/null || true
    if ! poll tip_known "$tips"; then
        # On a loaded machine a closing key of the burst may still be on its way: the window
        # goes while it is photographed, and the program ends soon after.
        poll program_ended || fail "round $round: the tips window shows none of its texts"
        echo "round $round closed the program"
        break
    fi
done
if kill -0 "$APP" 2>/dev/null; then
    xdotool key Escape
fi
wait_exit 3 0
echo "rough handling: ok"
