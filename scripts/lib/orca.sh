# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Debian's screen reader, Orca, speaking through speech-dispatcher and espeak-ng into ALSA's null
# device, on the caller's private session bus, in a HOME of its own under $WORK. Sourced after
# x11.sh (directly or through tests/e2e/lib.sh) by scripts that run under dbus-run-session with a
# runtime folder of their own; the sourcing script sets the shell's options.

# Skips the caller (status 77) where a piece is missing, or where Orca cannot have a PID namespace
# of its own.
need_orca() {
    local tool
    for tool in orca speech-dispatcher espeak-ng script gdbus unshare; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    # Orca refuses to start while another Orca of the user runs anywhere on the machine (it asks
    # pgrep), and --replace would kill that one: in a PID namespace with its own /proc it sees
    # only itself. As root that needs nothing more; another user needs a user namespace, which
    # maps them to themselves. The namespace's first process, and everything in it with it, ends
    # when the unshare that started it does.
    ORCA_NAMESPACE=(unshare --pid --kill-child --mount-proc)
    [ "$(id -u)" -eq 0 ] ||
        ORCA_NAMESPACE=(unshare --map-current-user --pid --kill-child --mount-proc)
    "${ORCA_NAMESPACE[@]}" true 2>/dev/null || {
        echo "SKIP: ${ORCA_NAMESPACE[*]} refused here: Orca would see, and refuse to run beside," \
            "any other Orca of the user"
        exit 77
    }
}

# Starts Orca on the display and returns once it speaks. What it speaks is in $ORCA_LOG.
start_orca() {
    export HOME=$WORK/home
    mkdir -p "$HOME/.config/speech-dispatcher"
    # Without an audio device speech-dispatcher hangs, and Orca with it.
    echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
    printf 'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' \
        >"$HOME/.config/speech-dispatcher/speechd.conf"
    ORCA_LOG=$WORK/orca.log
    # Orca writes its debug file line by line only under a terminal.
    "${ORCA_NAMESPACE[@]}" script -qfc "orca --debug-file=$ORCA_LOG" /dev/null \
        >"$WORK/orca.out" 2>&1 &
    ORCA_NAMESPACE_PID=$!
    PIDS+=("$ORCA_NAMESPACE_PID")
    local deadline
    deadline=$(($(orca_clock) + 30000000))
    until grep -aq 'SPEECH OUTPUT:' "$ORCA_LOG" 2>/dev/null; do
        running "$ORCA_NAMESPACE_PID" ||
            fail "Orca ended before it spoke: $(tail -n 5 "$WORK/orca.out")"
        [ "$(orca_clock)" -lt "$deadline" ] ||
            fail "Orca spoke nothing within 30 s: $(tail -n 5 "$WORK/orca.out")"
        sleep 0.05
    done
}

# Microseconds on the shell's clock, for deadlines in seconds however loaded the machine is.
orca_clock() {
    echo "${EPOCHREALTIME/./}"
}

# What Orca spoke, a line per utterance, from line $1 of its log on (default: all).
spoken() {
    grep -a 'SPEECH OUTPUT:' "$ORCA_LOG" | tail -n +"${1:-1}" |
        sed "s/^.*SPEECH OUTPUT: '//; s/' *\\[\\?{'established.*\$//"
}

# How many utterances Orca has spoken so far.
spoken_count() {
    grep -ac 'SPEECH OUTPUT:' "$ORCA_LOG" || true
}

# Waits up to $2 seconds (default 10) until Orca has spoken text $1 since utterance $3. Orca
# writes its log in blocks: a Shift key, which it only echoes, makes it write more.
wait_spoken() {
    local text=$1 seconds=${2:-10} from=${3:-1} now deadline nudge
    now=$(orca_clock)
    deadline=$((now + seconds * 1000000))
    nudge=$((now + 1000000))
    until spoken "$from" | grep -qF -- "$text"; do
        now=$(orca_clock)
        [ "$now" -lt "$deadline" ] || return 1
        if [ "$now" -ge "$nudge" ]; then
            xdotool key shift
            nudge=$((now + 1000000))
        fi
        sleep 0.05
    done
}

# Returns once Orca's log holds all it has spoken so far; then prints the number of the next
# utterance.
next_utterance() {
    local from
    from=$(($(spoken_count) + 1))
    xdotool key shift
    wait_spoken "shift" 10 "$from" || fail "Orca does not echo keys: $(spoken "$from")"
    echo $(($(spoken_count) + 1))
}

# The process id of the connection owning bus name $2 on bus address $1.
bus_owner_pid() {
    gdbus call --address "$1" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$2" 2>/dev/null |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

# The processes in the PID namespace that process $1 made for its children, by their ids here:
# Orca's terminal, Orca, and speech-dispatcher with its modules, which Orca starts.
namespace_members() {
    local namespace member
    namespace=$(readlink "/proc/$1/ns/pid_for_children") || return 0
    for member in /proc/[0-9]*; do
        [ "$(readlink "$member/ns/pid" 2>/dev/null)" != "$namespace" ] || echo "${member#/proc/}"
    done
}

# Stops Orca, speech-dispatcher and its modules, the AT-SPI registry and bus: nothing they
# started outlives the caller. Fails, once it has killed them, when they take more than 10 s.
stop_orca() {
    local pid first members a11y registry launcher status=0
    [ -n "${ORCA_NAMESPACE_PID:-}" ] || return 0
    first=$(pgrep -P "$ORCA_NAMESPACE_PID" || true)
    members=$(namespace_members "$ORCA_NAMESPACE_PID")
    a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\\(.*\\)',)\$/\\1/p")
    [ -z "$a11y" ] || registry=$(bus_owner_pid "$a11y" org.a11y.atspi.Registry)
    launcher=$(bus_owner_pid "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)
    for pid in ${registry:-} $launcher; do
        kill "$pid" 2>/dev/null || true
    done
    # Orca and its speech at once: the kernel ends every process of a PID namespace with its
    # first. Asked to end, Orca would say goodbye through the pieces stopping beside it, and wait
    # on them for as long as its own watchdog lets it, 10 s.
    [ -z "$first" ] || kill -s KILL "$first" 2>/dev/null || true
    # The namespace's unshare ends with its first process.
    # shellcheck disable=SC2086 # the pids are words
    await_end $members ${registry:-} $launcher "$ORCA_NAMESPACE_PID" || status=1
    wait "$ORCA_NAMESPACE_PID" 2>/dev/null || true
    ORCA_NAMESPACE_PID=
    return "$status"
}
