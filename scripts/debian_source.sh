#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out a commit as the Debian source package's parts, ready for dpkg-buildpackage: the
# upstream tarball countdown_VERSION.orig.tar.gz (the commit without debian/, by git archive, so
# the same commit always gives the same bytes) and beside it the tree countdown-VERSION/ with
# debian/. Prints the tree's path. With --build, builds the packages there too, into OUTDIR, without
# running the tests (the options after it go to dpkg-buildpackage; its log is OUTDIR/build.log).
# Usage: debian_source.sh REPOSITORY COMMIT OUTDIR [--build [OPTION...]]   (COMMIT "worktree": the
# tracked files as they are now, changes not yet committed included)
set -euo pipefail
trap 'echo "FAIL: ${0##*/}: line $LINENO: $BASH_COMMAND" >&2' ERR

repo=$1 commit=$2 out=$3
shift 3
if [ "$commit" = worktree ]; then
    # A commit of the work tree that no branch holds; HEAD when nothing has changed. Git wants an
    # author for it, which a new user has not told it yet: the package's own stands in. Where the
    # index's view of the files is out of date (a tree copied or given to another owner), git 2.39
    # fails the first stash create without a word: the index is brought up to date first.
    git -C "$repo" update-index -q --refresh || true
    commit=$(git -C "$repo" -c user.name=CountDown -c user.email=countdown@localhost stash create)
    [ -n "$commit" ] || commit=HEAD
fi
commit=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
version=$(git -C "$repo" show "$commit:debian/changelog" | dpkg-parsechangelog -l- -S Version)
upstream=${version%-*}
mkdir -p "$out"
git -C "$repo" archive --format=tar --prefix="countdown-$upstream/" "$commit" -- . ':!debian' |
    gzip -9n >"$out/countdown_$upstream.orig.tar.gz"
rm -rf "${out:?}/countdown-$upstream"
git -C "$repo" archive --format=tar --prefix="countdown-$upstream/" "$commit" | tar -x -C "$out"
tree=$out/countdown-$upstream
if [ "${1:-}" = --build ]; then
    shift
    # COUNTDOWN_BUILD_JOBS: as many compilers as the caller has processors for (the test suite
    # gives the build a share of the machine); all of them by default.
    (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=${COUNTDOWN_BUILD_JOBS:-$(nproc)}" \
        dpkg-buildpackage -us -uc "$@") \
        >"$out/build.log" 2>&1 || {
        tail -n 30 "$out/build.log" >&2
        echo "FAIL: dpkg-buildpackage in $tree" >&2
        exit 1
    }
fi
echo "$tree"
