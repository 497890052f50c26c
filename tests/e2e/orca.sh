#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What Debian's screen reader, Orca, speaks of both windows: the digits when asked where one is
# in the countdown window, nothing as it counts, and each new tip as it appears, wherever the
# focus is.
set -euo pipefail
command -v orca >/dev/null || { echo "SKIP: orca is not installed"; exit 77; }
# shellcheck source=../../scripts/lib/private_bus.sh
. "$(dirname "$0")/../../scripts/lib/private_bus.sh"
run_on_private_bus "$0" "$@"
. "$(dirname "$0")/lib.sh"
# shellcheck source=../../scripts/lib/orca.sh
. "$(dirname "$0")/../../scripts/lib/orca.sh"
need_orca
trap 'status=$?; stop_orca || status=1; cleanup || status=1; exit "$status"' EXIT
# Qt's accessibility bridge keeps a copy of each key until the screen reader has answered for it;
# the one not yet answered when Escape ends the program (its release) stays with Qt, allocated in
# Qt Gui, beyond which the leak checker cannot follow the stack. Only here does a reader listen to
# the keys; every other test keeps the whole check.
if [[ ${LSAN_OPTIONS:-} == *suppressions=* ]]; then
    suppressions=${LSAN_OPTIONS#*suppressions=}
    suppressions=${suppressions%%:*}
    { cat "$suppressions"; echo 'leak:libQt6Gui.so.6'; } >"$WORK/lsan.supp"
    export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$suppressions/suppressions=$WORK/lsan.supp}
fi

start_desktop 1024x768x24
start_orca
start_app
countdown=$(wait_window "$CAPTION")
wait_spoken "$CAPTION frame" 20 || fail "Orca did not present the countdown window: $(spoken)"

# Nothing at each tick: thirty ticks drawn, seen as thirty changes of the window, without a word
# but the echo of the key that ends them.
from=$(next_utterance)
snapshot "$countdown" "$WORK/tick.xwd"
deadline=$(($(orca_clock) + 20000000))
for tick in $(seq 30); do
    until changed_from "$countdown" "$WORK/tick.xwd"; do
        [ "$(orca_clock)" -lt "$deadline" ] || fail "only $((tick - 1)) ticks drawn within 20 s"
    done
    mv "$WORK/now.xwd" "$WORK/tick.xwd"
done
quiet=$(next_utterance)
said=$(spoken "$from" | head -n $((quiet - from)) | grep -v '^left shift' || true)
[ -z "$said" ] || fail "Orca spoke while the count ran: $said"

# Where Am I reads every field, plate and digits.
from=$(next_utterance)
xdotool key KP_Enter
wait_spoken "Decimi" 10 "$from" || fail "Where Am I read no fields: $(spoken "$from" | paste -sd"|" -)"
whereami=$(spoken "$from" | grep -F Decimi)
echo "Where Am I: $whereami"
for plate in Giorni Ore Minuti Secondi Decimi; do
    grep -Eq "$plate [0-9]+" <<<"$whereami" || fail "Where Am I read no digits for $plate: $whereami"
done

# Flat review, line by line from the top: the fields' line reads plates and digits.
from=$(next_utterance)
xdotool key KP_8
for key in KP_7 KP_7 KP_7 KP_9 KP_9; do
    next_utterance >/dev/null
    xdotool key "$key"
done
next_utterance >/dev/null
review=$(spoken "$from" | grep -Ev '^(left shift|num lock on|[0-9]) *$' | paste -sd'|' -)
echo "Flat review: $review"
grep -Eq "Giorni [0-9]+ Ore [0-9]+ Minuti [0-9]+ Secondi [0-9]+ Decimi [0-9]" <<<"$review" ||
    fail "flat review met no line of fields with their digits: $review"
xdotool key KP_Subtract # leaves flat review

wmctrl -c "$CAPTION"
wait_window "Suggerimento del giorno" >/dev/null
wait_spoken "OK push button" 20 || fail "Orca did not present the tips window: $(spoken)"

# The panel, reached with Tab, reads the tip once.
first=${EXPECTED_TIPS[0]}
# What Alt+S brings, one after the other; the last greys the next button.
new_tips=("${EXPECTED_TIPS[@]:1}")
from=$(next_utterance)
xdotool key Tab
wait_spoken "Non tutti sanno che" 10 "$from" || fail "the panel was not read: $(spoken "$from")"
next_utterance >/dev/null
times=$(spoken "$from" | grep -oF -- "$first" | wc -l)
echo "On the panel: $(spoken "$from" | paste -sd'|' -)"
[ "$times" -eq 1 ] || fail "the tip was spoken $times times on the panel: $(spoken "$from")"
xdotool key shift+Tab
wait_spoken "OK push button" 10 "$from" || fail "the focus did not come back to OK"

# Each new tip, with the focus on OK; the last one greys the next button.
for tip in "${new_tips[@]}"; do
    from=$(next_utterance)
    xdotool key alt+s
    wait_spoken "$tip" 10 "$from" || fail "'$tip' was not spoken after Alt+S: $(spoken "$from")"
    next_utterance >/dev/null
    echo "Alt+S: $(spoken "$from" | paste -sd'|' -)"
    times=$(spoken "$from" | grep -oF -- "$tip" | wc -l)
    [ "$times" -eq 1 ] || fail "'$tip' was spoken $times times: $(spoken "$from")"
done

from=$(next_utterance) # Orca echoes no key without a window
xdotool key Escape
wait_exit 5 0

# Again with the focus elsewhere: on the panel for the first new tip, then on the next button,
# which the last greys, sending the focus on to the bulb.
start_app
wait_window "$CAPTION" >/dev/null
wmctrl -c "$CAPTION"
wait_window "Suggerimento del giorno" >/dev/null
wait_spoken "OK push button" 20 "$from" || fail "Orca did not present the tips window again"
xdotool key Tab
wait_spoken "Non tutti sanno che" 10 "$from" || fail "the panel was not read: $(spoken "$from")"
focus="panel"
for tip in "${new_tips[@]}"; do
    from=$(next_utterance)
    xdotool key alt+s
    wait_spoken "$tip" 10 "$from" ||
        fail "'$tip' was not spoken after Alt+S on the $focus: $(spoken "$from")"
    next_utterance >/dev/null
    echo "Alt+S on the $focus: $(spoken "$from" | grep -v '^left ' | paste -sd'|' -)"
    if [ "$focus" = panel ]; then
        from=$(next_utterance)
        xdotool key Tab
        wait_spoken "Successivo push button" 10 "$from" || fail "the focus did not reach Successivo"
        focus="next button"
    fi
done
spoken "$from" | grep -qF "Lampadina" || fail "the focus did not go on to the bulb: $(spoken "$from")"
xdotool key Escape
wait_exit 5 0
echo "orca: ok"
