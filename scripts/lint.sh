#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Static checks of the project's own code: clang-tidy (checks in .clang-tidy) through the build's
# compile commands, its layout (clang-format), cppcheck, the shell scripts (shellcheck, with
# .shellcheckrc) and the licence data of every file (reuse). Builds first, since the tests include
# the moc files it makes.
set -euo pipefail
. "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
[ -f "$BUILD/compile_commands.json" ] ||
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$BUILD" --parallel "$(nproc)"

# The project's own code, which every check below reads.
ours=(app countdown platform assets tests)
ours_paths="^$ROOT/($(IFS='|'; echo "${ours[*]}"))/"
echo "clang-tidy"
run-clang-tidy -quiet -p "$BUILD" -j "$(nproc)" -header-filter="$ours_paths" "${ours_paths}.*\.cpp\$" \
    >"$BUILD/clang-tidy.log" 2>&1 || { grep -v '^clang-tidy\|warnings generated\|^Suppressed\|^Use -header' \
    "$BUILD/clang-tidy.log"; exit 1; }

# Dead code clang-tidy 14 has no check for.
echo "dead declarations"
cd "$ROOT"
code=("${ours[@]}" bench)
dead=0
# A using-directive for Qt's string literals in a file that writes none.
mapfile -t files < <(grep -rlE --include='*.cpp' --include='*.h' \
    'using namespace Qt::(Literals::)?StringLiterals' "${code[@]}")
for file in "${files[@]}"; do
    grep -qE "[\"']_(s|ba|L1)\b" "$file" || { echo "$file: Qt::StringLiterals is not used"; dead=1; }
done
# A function declared at namespace level in a header that no other file calls (a template's call
# may name its arguments first): dead, or internal to its source file.
mapfile -d '' -t headers < <(find app countdown platform assets -name '*.h' -print0)
for header in "${headers[@]}"; do
    source=${header%.h}.cpp
    mapfile -t names < <(grep -oE '^[A-Za-z_][A-Za-z0-9_:<>, ]*[ *&][a-z][A-Za-z0-9_]*\(' "$header" |
        grep -v '^inline ' | sed -E 's/.*[ *&]([A-Za-z0-9_]+)\($/\1/' | sort -u)
    for name in "${names[@]}"; do
        grep -rlE --include='*.cpp' --include='*.h' "\\b$name(\\(|<)" "${code[@]}" |
            grep -qvxE "$header|$source" || { echo "$header: $name is used only in $source"; dead=1; }
    done
done
[ "$dead" -eq 0 ] || exit 1

# The shell scripts run on their own (those with a #! line) set their options themselves; the
# files they source do not.
echo "shell options"
mapfile -d '' -t shell_files < <(find scripts tests .ci -type f \( -name '*.sh' -o -path .ci/run \) -print0)
unset_options=0
for script in "${shell_files[@]}"; do
    [ "$(head -c 2 "$script")" = '#!' ] || continue
    grep -qx 'set -euo pipefail' "$script" ||
        { echo "$script: no set -euo pipefail"; unset_options=1; }
done
[ "$unset_options" -eq 0 ] || exit 1

# Every shell file, with the files it sources (.shellcheckrc says how they are found).
echo "shellcheck"
shellcheck -x "${shell_files[@]}" debian/tests/e2e

# The layout .clang-format sets, includes in order.
echo "clang-format"
mapfile -d '' -t sources < <(find "${code[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0)
clang-format --dry-run --Werror "${sources[@]}"

# useStlAlgorithm is a style preference: the loops it flags are one-line appends that read
# better as loops than as std::transform.
echo "cppcheck"
cppcheck --suppress=useStlAlgorithm --quiet --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr \
    --std=c++20 --library=qt --language=c++ -I . -j "$(nproc)" \
    "${ours[@]}"
# Every file says under which licence it is (REUSE): in its header, or through .reuse/dep5.
echo "reuse"
reuse lint --quiet || { reuse lint; exit 1; }
echo "lint: ok"
