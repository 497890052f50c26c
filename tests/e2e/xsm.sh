#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Under X's own session manager, xsm, driven through its buttons as a user does: a checkpoint
# leaves the program counting, a logout ends it with status 0 and without a tips window, and
# neither has xsm start it again at the next login: the session it saves holds no restart of it.
# A logout that another client of the session cancels (cancel_logout.py) leaves it counting.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24
export SM_SAVE_DIR=$WORK/sm-save ICEAUTHORITY=$WORK/iceauthority
mkdir -p "$SM_SAVE_DIR"

# The absolute centre of the button (or field) of xsm's window $1 whose corner lies at $2 $3 in
# the window's form: its place in xsm's layout, the same under any manager.
widget_at() {
    local form
    form=$(xwininfo -children -id "$1" | awk '/ child(ren)?:/ {f = 1; next} f && /0x/ && !n++ {print $1}')
    xwininfo -children -id "$form" | awk -v x="+$2" -v y="+$3" '
        /0x/ { split($(NF - 1), g, /[x+]/); split($NF, a, /\+/)
               if ("+" g[3] == x && "+" g[4] == y) print a[2] + int(g[1] / 2), a[3] + int(g[2] / 2) }'
}

click_at() {
    local place
    place=$(widget_at "$1" "$2" "$3")
    [ -n "$place" ] || fail "no widget of xsm's window $1 at +$2+$3"
    # shellcheck disable=SC2086 # x and y
    xdotool mousemove --sync $place
    xdotool click 1
}

# Whether a menu is open: an override-redirect window that shows.
menu_open() {
    local window
    for window in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
            xwininfo -id "$window" | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}

# Saves the session as NAME through the popup window $1 that Checkpoint or Shutdown opened: its
# name typed into the field, then the popup's own button.
save_as() {
    click_at "$1" 114 4
    xdotool type "$2"
    click_at "$1" 4 99
}

# Whether $1 clients have answered the save xsm asks of each as it joins.
joined() {
    [ "$(grep -c 'received SAVE YOURSELF DONE' "$WORK/xsm.log")" -ge "$1" ]
}

# Whether xsm has told the program that the session is saved; says what xsm said last.
saved() {
    grep -q 'sent SAVE COMPLETE' "$WORK/xsm.log" && return 0
    tail -n 1 "$WORK/xsm.log"
    return 1
}

# The session file xsm wrote names no restart of the program, and no client at all: the program
# is the only one in it.
expect_not_restarted() {
    local file=$SM_SAVE_DIR/.XSM-$1
    [ -f "$file" ] || fail "xsm saved no session $1"
    ! grep -qxF "	$(basename "$COUNTDOWN")" "$file" ||
        fail "xsm would start the program again: $(tr '\n' ' ' <"$file" | head -c 400)"
}

# A row: what the user does in xsm (checkpoint, logout with checkpoint, logout at once, logout
# with checkpoint that another client cancels).
row() {
    local action=$1
    echo "row: $action"
    rm -f "$WORK/sm" "$WORK/xsm.log" "$SM_SAVE_DIR"/.XSM-*
    # The session xsm starts: a command that tells the test where xsm listens, and ends.
    mkdir -p "$HOME.xsm"
    echo "sh -c 'echo \"\$SESSION_MANAGER\" >$WORK/sm'" >"$HOME.xsm/.xsmstartup"
    HOME=$HOME.xsm stdbuf -oL xsm -verbose >"$WORK/xsm.log" 2>&1 &
    local xsm=$!
    PIDS+=("$xsm")
    wait_for 10 "xsm to start its session" test -s "$WORK/sm"
    spy_clients
    local canceller=''
    if [ "$action" = logout-cancelled ]; then
        # Another client of the session, one that will cancel the logout.
        SESSION_MANAGER=$(cat "$WORK/sm") /usr/bin/python3 "$E2E/cancel_logout.py" \
            >"$WORK/canceller.out" 2>&1 &
        canceller=$!
        PIDS+=("$canceller")
        wait_for 10 "the cancelling client to join the session" grep -qx ready "$WORK/canceller.out"
    fi
    SESSION_MANAGER=$(cat "$WORK/sm") start_app
    local id main popup
    id=$(wait_window "$CAPTION")
    main=$(wait_window 'xsm: Default')
    # Out from under the countdown window, which the manager centres as it does xsm's.
    xdotool windowmove --sync "$main" 0 0
    # Each client answers the save xsm asks of it as it joins.
    local clients=1
    [ -z "$canceller" ] || clients=2
    poll joined "$clients" ||
        fail "the program did not register with xsm: $(tail -n 1 "$WORK/xsm.log")"
    case $action in
    checkpoint)
        click_at "$main" 4 27
        popup=$(wait_window Checkpoint)
        save_as "$popup" counting
        wait_for 10 "xsm to complete the save" saved
        expect_not_restarted counting
        expect_counting "$id" "after the checkpoint"
        end_process "$APP"
        ;;
    logout | logout-at-once | logout-cancelled)
        # Shutdown is a menu, held down: With Checkpoint, then Immediately, a line below.
        local x y item=20
        read -r x y <<<"$(widget_at "$main" 95 27)"
        [ "$action" != logout-at-once ] || item=36
        xdotool mousemove --sync "$x" "$y" mousedown 1
        poll menu_open || fail "xsm's Shutdown menu did not open"
        xdotool mousemove --sync "$x" $((y + item)) mouseup 1
        if [ "$action" != logout-at-once ]; then
            popup=$(wait_window Shutdown)
            save_as "$popup" ended
        fi
        # Managed meanwhile: xsm's window, its popup for a logout with checkpoint, the countdown.
        local windows=3
        [ "$action" != logout-at-once ] || windows=2
        if [ "$action" = logout-cancelled ]; then
            # Once xsm has told every client the logout is off, the program counts on.
            wait_for 10 "xsm to tell the clients the shutdown is cancelled" \
                grep -qx "shutdown cancelled" "$WORK/canceller.out"
            expect_counting "$id" "after the cancelled logout"
            [ "$(distinct_clients)" -le "$windows" ] ||
                fail "the cancelled logout opened a window of the program's"
            end_process "$APP"
            end_process "$canceller"
        else
            wait_exit 5 0
            [ "$(distinct_clients)" -le "$windows" ] ||
                fail "the logout opened a window of the program's"
            [ "$action" != logout ] || expect_not_restarted ended
        fi
        ;;
    esac
    stop_own "$xsm"
    await_end "$xsm" || fail "xsm did not end"
    wait "$xsm" 2>/dev/null || true
    forget_ice_listener "$xsm"
}

for action in checkpoint logout logout-at-once logout-cancelled; do row "$action"; done
echo "xsm: ok"
