#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Under Xfce's session manager, asked through its D-Bus interface as its panel and its logout
# dialog ask it: the program tells it never to start it again (the RestartStyleHint it records is
# RestartNever), a checkpoint leaves it counting, and a logout ends it with status 0 and without
# a tips window.
set -euo pipefail
# shellcheck source=../../scripts/lib/private_bus.sh
. "$(dirname "$0")/../../scripts/lib/private_bus.sh"
run_on_private_bus "$0" "$@"
. "$(dirname "$0")/lib.sh"

start_desktop 1024x768x24 none
export ICEAUTHORITY=$WORK/iceauthority
manager=(--session --dest org.xfce.SessionManager)

# What the manager records of the program's client: its RestartStyleHint, as gdbus prints it.
recorded_hint() {
    local client
    for client in $(gdbus call "${manager[@]}" --object-path /org/xfce/SessionManager \
        --method org.xfce.Session.Manager.ListClients | grep -o '/org/xfce/SessionClients/\w*'); do
        gdbus call "${manager[@]}" --object-path "$client" \
            --method org.xfce.Session.Client.GetSmProperties "['Program', 'RestartStyleHint']" |
            sed -n "s/.*'Program': <'$(basename "$COUNTDOWN")'>, 'RestartStyleHint': <\(.*\)>.*/\1/p"
    done
}

# Whether the manager has started its session's clients: it logs out, or checkpoints, only
# from its idle state (1). Says the state.
idle() {
    local state
    state=$(gdbus call "${manager[@]}" --object-path /org/xfce/SessionManager \
        --method org.xfce.Session.Manager.GetState 2>/dev/null) || true
    echo "state ${state:-unknown}"
    [ "$state" = "(uint32 1,)" ]
}

# Whether xfconfd owns its name on the bus.
xfconf_running() {
    local owned
    owned=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.xfce.Xfconf 2>&1) || true
    [ "$owned" = "(true,)" ] && return 0
    echo "$owned; its log: $(tail -n 1 "$WORK/xfconfd.log")"
    return 1
}

# Where session $1 listens, from the environment of a client it started (the window manager).
session_address() {
    local child address
    for child in $(ps -o pid= --ppid "$1" || true); do
        address=$(tr '\0' '\n' <"/proc/$child/environ" 2>/dev/null |
            sed -n 's/^SESSION_MANAGER=//p') || true
        [ -z "$address" ] || { echo "$address"; return 0; }
    done
    return 1
}

# The restart hint xfce4-session records for the program, once it has one.
hint_recorded() {
    local hint
    hint=$(recorded_hint)
    echo "$hint"
    [ -n "$hint" ]
}

# A row: what the user does (checkpoint, logout).
row() {
    local action=$1 session
    echo "row: $action"
    # A HOME and temporary folder of its own; and no SSH agent, which it would start for the
    # session and which would outlive it. Its settings come from xfconfd, started here rather than
    # by the bus, so that it keeps them in that HOME and ends with the row.
    local settings=$WORK/xfce.home/.config/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$settings" "$WORK/xfce.tmp"
    cat >"$settings/xfce4-session.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-session" version="1.0">
  <property name="startup" type="empty">
    <property name="ssh-agent" type="empty"><property name="enabled" type="bool" value="false"/></property>
    <property name="gpg-agent" type="empty"><property name="enabled" type="bool" value="false"/></property>
  </property>
</channel>
XML
    HOME=$WORK/xfce.home XDG_CONFIG_HOME=$WORK/xfce.home/.config \
        /usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd >"$WORK/xfconfd.log" 2>&1 &
    local xfconfd=$!
    PIDS+=("$xfconfd")
    wait_for 10 "xfconfd to own its name" xfconf_running
    spy_clients
    HOME=$WORK/xfce.home XDG_CONFIG_HOME=$WORK/xfce.home/.config TMPDIR=$WORK/xfce.tmp \
        XDG_CACHE_HOME=$WORK/xfce.home/.cache xfce4-session >"$WORK/xfce.log" 2>&1 &
    session=$!
    PIDS+=("$session")
    # Where it listens, from the environment of the window manager it starts.
    wait_for 10 "xfce4-session to start a client" session_address "$session"
    SESSION_MANAGER=$LAST start_app
    local id
    id=$(wait_window "$CAPTION")
    until_true 5 hint_recorded || true
    expect_eq "$LAST" "byte 0x03" "the RestartStyleHint xfce4-session records"
    wait_for 10 "xfce4-session to be idle" idle
    case $action in
    checkpoint)
        gdbus call "${manager[@]}" --object-path /org/xfce/SessionManager \
            --method org.xfce.Session.Manager.Checkpoint '' >/dev/null
        expect_counting "$id" "after the checkpoint"
        expect_eq "$(recorded_hint)" "byte 0x03" "the RestartStyleHint after the checkpoint"
        end_process "$APP"
        stop_own "$session"
        ;;
    logout)
        xfce4-session-logout --logout
        wait_exit 10 0
        # Managed meanwhile: the countdown window alone.
        [ "$(distinct_clients)" -le 1 ] || fail "the logout opened a window of the program's"
        ;;
    esac
    await_end "$session" || fail "xfce4-session did not end"
    wait "$session" 2>/dev/null || true
    forget_ice_listener "$session"
    end_process "$xfconfd"
}

for action in checkpoint logout; do row "$action"; done
echo "xfce4-session: ok"
