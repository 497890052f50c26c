#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The suite leaves the machine as it found it: nothing new in the password file's HOME, in /tmp or
# in the user's runtime folder, and no process it started still running.
#
# "run FOLDER TREE... -- COMMAND..." runs COMMAND (ctest, from scripts/test.sh) in a mount
# namespace of bubblewrap's where each of those folders (and HOME, TMPDIR and XDG_RUNTIME_DIR where
# they name others) is seen through an overlay: whatever the suite's processes write there goes
# into the overlay's upper layer, in a folder of its own on /dev/shm, and never reaches the real
# folder, while what other users and programs make there meanwhile stays in the real folder, seen
# through the lower layer, and is no concern of the suite. The TREEs (the source and build trees)
# are mounted back over the overlays where they lie inside one: what the build and CTest write
# there is the suite's own and not judged. As root the namespace needs nothing more; otherwise a
# user namespace maps the user to themselves. There an overlay can only copy up the user's own
# folders: root's /tmp is replaced by an empty folder of the layers, which the suite alone sees.
# Where namespaces or overlays are refused (a container, a build daemon's root, a bubblewrap older
# than 0.10, CTest run by hand), COMMAND runs as it is, and "end" compares listings instead, which
# files others make meanwhile can disturb.
#
# "begin FOLDER TREE..." records what the folders without a layer hold. "end FOLDER
# PROGRAM TREE..." fails when a process the suite started is still running (whatever an
# end-to-end test starts carries COUNTDOWN=PROGRAM in its environment, and the program itself is
# PROGRAM, whatever environment it was given), when an overlay's upper layer holds something (a
# file made, changed or removed) or, outside the overlays, when a folder holds something new.
set -euo pipefail
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

mode=$1 folder=$2
shift 2

# The folders the suite must leave as they were, each once, none inside another.
judged_folders() {
    local home candidates=() candidate kept=() other inside
    home=$(getent passwd "$(id -u)" | cut -d: -f6) || true
    candidates=("$home" "$HOME" /tmp "${TMPDIR:-}" "/run/user/$(id -u)" "${XDG_RUNTIME_DIR:-}")
    while read -r candidate; do
        inside=
        for other in "${kept[@]}"; do
            case $candidate/ in "$other"/*) inside=yes ;; esac
        done
        [ -n "$inside" ] || kept+=("$candidate")
    done < <(for candidate in "${candidates[@]}"; do
        [ -n "$candidate" ] && [ "$candidate" != / ] && [ -d "$candidate" ] &&
            realpath "$candidate"
    done | awk '{ print length, $0 }' | sort -n | cut -d' ' -f2- | uniq)
    printf '%s\n' "${kept[@]}"
}

# bubblewrap's options, each ended by a NUL, for a mount namespace where each judged folder N is an
# overlay whose upper layer is LAYERS/N/upper (or that folder alone, in place of someone else's
# temporary folder), with the real folder bound at LAYERS/N/lower for "end" to compare with, and
# the trees (the rest of the arguments) bound back over the overlays. The folders go into
# LAYERS/folders.
layer_options() {
    local layers=$1 index=0 target tree other trees=() judged=()
    shift
    mapfile -t judged <"$folder/judged"
    # Only the trees inside a judged folder, and of those only the outermost.
    for tree in "$@"; do
        tree=$(realpath "$tree")
        for target in "${judged[@]}"; do
            case $tree/ in "$target"/*) ;; *) continue ;; esac
            for other in "${trees[@]}"; do
                case $tree/ in "$other"/*) continue 2 ;; esac
            done
            trees+=("$tree")
        done
    done
    : >"$layers/folders"
    for target in "${judged[@]}"; do
        index=$((index + 1))
        mkdir -p "$layers/$index/upper" "$layers/$index/work" "$layers/$index/lower"
        # An overlay copies a folder up, with its owner, before it writes into it: in a user
        # namespace only a folder of the user's own can be. A temporary folder of someone else's
        # (root's /tmp, for a user) is replaced by an empty one of the layers instead, which the
        # suite alone sees: nothing of others' is there to see. Any other stays for "begin" to list.
        if [ "$(stat -c %u "$target")" != "$(id -u)" ]; then
            [ "$(stat -c %a "$target")" = 1777 ] || continue
            chmod 1777 "$layers/$index/upper"
            printf '%s\0' --bind "$layers/$index/upper" "$target"
        else
            printf '%s\0' --overlay-src "$target" \
                --overlay "$layers/$index/upper" "$layers/$index/work" "$target"
        fi
        printf '%s\0' --bind "$target" "$layers/$index/lower"
        echo "$index $target" >>"$layers/folders"
    done
    for tree in "${trees[@]}"; do
        printf '%s\0' --bind "$tree" "$tree"
    done
}

# Whether folder $1 is a temporary folder, whose work folders come and go.
temporary() {
    [ "$1" = /tmp ] || [ "$1" = "$(realpath -m "${TMPDIR:-/tmp}")" ]
}

# What folder $1 holds, but for the trees under it (the rest of the arguments) and what others
# own: in a temporary folder the names at its top and the X servers' sockets and locks there whose
# server is gone (those of servers still running may be anyone's); elsewhere every entry with its
# kind, size and modification time, but for the sockets and pipes a running desktop keeps.
listing() {
    local top=$1 prune=() tree
    shift
    if temporary "$top"; then
        {
            find "$top" -mindepth 1 -maxdepth 1 -user "$(id -u)" -not -name '.X*' -printf '%P\n'
            stale_x_servers "$top"
        } | LC_ALL=C sort
        return 0
    fi
    for tree in "$@"; do
        case $tree/ in "$top"/*) prune+=(-path "$tree" -prune -o) ;; esac
    done
    find "$top" -xdev -mindepth 1 "${prune[@]}" -not -type s -not -type p -user "$(id -u)" \
        -printf '%y %s %T@ %P\n' | LC_ALL=C sort -k4
}

# The X servers' sockets and lock files in temporary folder $1 whose server is gone.
stale_x_servers() {
    local top=$1 lock pid socket listening
    for lock in "$top"/.X*-lock; do
        [ -e "$lock" ] || continue
        pid=$(tr -d ' \n' 2>/dev/null <"$lock") || true
        # Whoever's it is: kill -0 fails on another user's process too.
        [ -n "$pid" ] && [ -d "/proc/$pid" ] || echo "stale ${lock#"$top"/}"
    done
    listening=$(awk '{ print $8 }' /proc/net/unix)
    for socket in "$top"/.X11-unix/X*; do
        [ -e "$socket" ] || continue
        grep -qxF "$socket" <<<"$listening" || echo "stale ${socket#"$top"/}"
    done
    return 0
}

# What an overlay's upper layer holds, judged against the real folder $3: each file or folder made
# (only the outermost of a new tree), changed, or removed (overlayfs's whiteout, a character
# device 0/0). A folder that exists below only holds the entries that changed in it.
layer_changes() {
    local upper=$1 lower=$2 real=$3 path entry new_tree=
    while IFS= read -r -d '' path; do
        entry=${path#"$upper"/}
        if [ -n "$new_tree" ]; then
            case $entry/ in "$new_tree"/*) continue ;; esac
        fi
        if [ -c "$path" ] && [ "$(stat -c %t%T "$path")" = 00 ]; then
            # An X server starting on a free display clears the socket a dead server left there:
            # nobody's, so nothing taken.
            case $entry in
            .X11-unix/X*)
                awk '{ print $8 }' /proc/net/unix | grep -qxF "$real/$entry" || continue
                ;;
            esac
            echo "removed $entry"
        elif [ -d "$path" ] && [ ! -L "$path" ]; then
            # The X servers' socket folder, made by the first of them where the system made none at
            # boot, is the system's own; what is left in it is judged entry by entry.
            if [ ! -d "$lower/$entry" ] && [ "$entry" != .X11-unix ]; then
                echo "made $entry/"
                new_tree=$entry
            fi
        elif [ -e "$lower/$entry" ] || [ -L "$lower/$entry" ]; then
            echo "changed $entry"
        else
            echo "made $entry"
        fi
    done < <(find "$upper" -mindepth 1 -print0 | sort -z)
}

# The processes the suite started, one a line: pid and command line.
left_running() {
    local program=$1 proc environment
    for proc in /proc/[0-9]*; do
        [ "${proc#/proc/}" != "$$" ] || continue
        environment=$(tr '\0' '\n' 2>/dev/null <"$proc/environ") || true
        if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$program" ] ||
            grep -qxF "COUNTDOWN=$program" <<<"$environment"; then
            echo "${proc#/proc/}: $(tr '\0' ' ' 2>/dev/null <"$proc/cmdline")"
        fi
    done
    return 0
}

# Whether this process sees the overlays of "run".
overlaid() {
    [ -n "${COUNTDOWN_SUITE_LAYERS:-}" ] && [ -f "$COUNTDOWN_SUITE_LAYERS/folders" ]
}

case $mode in
run)
    mkdir -p "$folder"
    folder=$(realpath "$folder")
    rm -f "$folder/layers.used"
    judged_folders >"$folder/judged"
    trees=()
    while [ "$1" != -- ]; do
        trees+=("$1")
        shift
    done
    shift
    # Root keeps its capabilities, for the tests' own namespaces; a user is mapped to themselves.
    options=(--cap-add ALL)
    [ "$(id -u)" -eq 0 ] || options=(--unshare-user)
    status=0
    # The upper layers on a tmpfs, which may lie over any file system, and go with the run.
    if layers=$(mktemp -d /dev/shm/countdown-suite-layers.XXXXXX 2>"$folder/layers.log"); then
        trap 'rm -rf "$layers"' EXIT
        mapfile -d '' -t layout < <(layer_options "$layers" "${trees[@]}")
        # bubblewrap's complaints go to the log; COMMAND gets standard error back (descriptor 3).
        COUNTDOWN_SUITE_LAYERS=$layers bwrap --dev-bind / / "${options[@]}" "${layout[@]}" -- \
            bash -c 'touch "$1/layers.used" && shift && exec 2>&3 3>&- "$@"' bash "$folder" "$@" \
            3>&2 2>"$folder/layers.log" || status=$?
    else
        status=1
    fi
    # bubblewrap is missing, or refused a mount: COMMAND never ran.
    if [ "$status" -ne 0 ] && [ ! -f "$folder/layers.used" ]; then
        echo "No private mount namespace with overlays here: the folders are compared whole." \
            "$(tail -n 1 "$folder/layers.log" 2>/dev/null)"
        rm -rf "${layers:-}"
        trap - EXIT
        exec "$@"
    fi
    exit "$status"
    ;;
begin)
    rm -rf "$folder/before"
    mkdir -p "$folder/before"
    through=()
    ! overlaid || mapfile -t through < <(cut -d' ' -f2- "$COUNTDOWN_SUITE_LAYERS/folders")
    [ ${#through[@]} -eq 0 ] || echo "Judged through overlays: ${through[*]}"
    index=0
    while read -r target; do
        for other in "${through[@]}"; do [ "$other" != "$target" ] || continue 2; done
        index=$((index + 1))
        echo "$target" >"$folder/before/$index.folder"
        listing "$target" "$@" >"$folder/before/$index.listing"
        echo "Recorded: $target"
    done < <(judged_folders)
    ;;
end)
    program=$1
    shift
    status=0
    # A test's last processes may still be on their way out: 5 s by the clock.
    deadline=$((${EPOCHREALTIME/./} + 5000000))
    while [ -n "$(left_running "$program")" ] && [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do
        sleep 0.05
    done
    running=$(left_running "$program")
    if [ -n "$running" ]; then
        echo "FAIL: processes the suite started are still running:"$'\n'"$running"
        status=1
    fi
    if overlaid; then
        while read -r index target; do
            changes=$(layer_changes "$COUNTDOWN_SUITE_LAYERS/$index/upper" \
                "$COUNTDOWN_SUITE_LAYERS/$index/lower" "$target")
            if [ -n "$changes" ]; then
                echo "FAIL: the suite wrote into $target:"
                head -n 40 <<<"$changes"
                status=1
            fi
        done <"$COUNTDOWN_SUITE_LAYERS/folders"
    fi
    for record in "$folder"/before/*.folder; do
        [ -e "$record" ] || continue
        target=$(cat "$record")
        # From a temporary folder what others made and removed meanwhile goes unseen: only
        # what is new there counts.
        if temporary "$target"; then
            changes=$(LC_ALL=C comm -13 "${record%.folder}.listing" <(listing "$target" "$@"))
        else
            changes=$(diff "${record%.folder}.listing" <(listing "$target" "$@")) || true
        fi
        if [ -n "$changes" ]; then
            echo "FAIL: the suite changed $target:"
            head -n 40 <<<"$changes"
            status=1
        fi
    done
    [ "$status" -ne 0 ] || echo "no process left, and nothing written into the folders judged"
    exit "$status"
    ;;
esac
