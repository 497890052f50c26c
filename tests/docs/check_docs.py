#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what a script can check of README.md and docs/: every relative link and picture
resolves (a #heading too), every path of the tree named in backticks exists, every picture in
docs/ is shown by a page and made by a script of scripts/, and the tree keeps the layering the
README's Layout section states, over #include lines and target_link_libraries.
Usage: check_docs.py SOURCE_DIR. Prints one line for each claim that does not hold."""

import fnmatch
import glob
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(__file__, "../../.."))
PICTURES = (".png", ".jpg", ".jpeg", ".gif", ".svg")
problems = []


def rel(path):
    return os.path.relpath(path, ROOT)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def files_under(folder, suffixes):
    for base, dirs, names in os.walk(os.path.join(ROOT, folder)):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(base, name)


# --- The pages -------------------------------------------------------------------------------

pages = [os.path.join(ROOT, "README.md")] + list(files_under("docs", (".md",)))
# Folders of the tree a path in backticks may begin with; a build folder is none of them.
top_level = {n for n in os.listdir(ROOT) if not n.startswith("build") and n != ".git"}


def split_code(text):
    """The page's prose, fenced blocks and code spans blanked out; and the code, word by word."""
    prose, code = [], []
    fenced = False
    for line in text.split("\n"):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            prose.append("")
        elif fenced:
            code.extend(line.split())
            prose.append("")
        else:
            prose.append(line)
    # A code span may go on over the end of a line.
    prose = "\n".join(prose)
    for span in re.findall(r"`([^`]+)`", prose):
        code.extend(span.split())
    return re.sub(r"`[^`]+`", "``", prose), code


def slug(heading):
    """The anchor a heading gets where the pages are read (GitHub's rule)."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(path):
    headings, fenced = set(), False
    for line in read(path).split("\n"):
        fenced ^= line.lstrip().startswith("```")
        m = re.match(r"#{1,6}\s+(.*)$", line)
        if m and not fenced:
            headings.add(slug(m.group(1)))
    return headings


shown = set()
for page in pages:
    prose, code = split_code(read(page))
    for picture, target in re.findall(r"(!?)\[[^\]]*\]\(([^)\s]+)[^)]*\)", prose):
        if re.match(r"^[a-z]+:", target):
            continue
        file, _, anchor = target.partition("#")
        resolved = os.path.normpath(os.path.join(os.path.dirname(page), file)) if file else page
        if not os.path.exists(resolved):
            problems.append(f"{rel(page)}: the link {target} leads nowhere")
            continue
        if anchor and resolved.endswith(".md") and anchor not in anchors(resolved):
            problems.append(f"{rel(page)}: {rel(resolved)} has no heading #{anchor}")
        if picture or resolved.endswith(PICTURES):
            shown.add(resolved)
    for word in code:
        word = word.strip("\"'(),;.").split("#")[0]
        word = re.sub(r":\d+([,-]\d+)*$", "", word)
        first = word.split("/")[0]
        if "/" not in word or first not in top_level or re.search(r"[$<>{}\[\]=|]", word):
            continue
        matches = glob.glob(os.path.join(ROOT, word))
        if not matches or (word.endswith("/") and not any(map(os.path.isdir, matches))):
            problems.append(f"{rel(page)}: `{word}` is no path of the tree")

# --- The pictures ----------------------------------------------------------------------------

# What the scripts name as the pictures they write, each variable part a wildcard.
made = []
for script in files_under("scripts", (".sh",)):
    lines = read(script).split("\n")
    code = "\n".join(re.sub(r"\s#\s.*$", "", l) for l in lines if not l.lstrip().startswith("#"))
    for name in re.findall(r"[\w@.${}()\-/]+(?:\.png|\.jpg)", code):
        base = name.rsplit("/", 1)[-1]
        pattern = re.sub(r"\$\{?\w+\}?|\$\([^)]*\)", "\0", base)
        made.append((script, code, re.escape(pattern).replace("\0", "(.*)")))


def made_by(picture):
    """The script that writes the picture, where each part of its name that a variable gives
    is a word of that script's code too (as a manager's name in the list it goes through)."""
    for script, code, pattern in made:
        m = re.fullmatch(pattern, os.path.basename(picture))
        if m and all(re.search(r"(?<![\w./-])" + re.escape(part) + r"(?![\w/-])", code)
                     for part in m.groups() if part):
            return script
    return None


for picture in files_under("docs", PICTURES):
    if picture not in shown:
        problems.append(f"{rel(picture)}: no page shows it")
    if made_by(picture) is None:
        problems.append(f"{rel(picture)}: no script of scripts/ makes it")

# --- Who uses whom ---------------------------------------------------------------------------

MODULES = ["app", "countdown", "platform/runtime", "platform/widgets", "platform/x11",
           "platform/placement", "platform/process", "assets", "bench"]
PROGRAM = set(MODULES) - {"bench"}
INCLUDES = {
    "countdown": {"platform/runtime"},
    "platform/runtime": set(),
    "platform/widgets": set(),
    "assets": set(),
    "platform/x11": set(),
    "platform/placement": {"platform/x11"},
    "platform/process": {"platform/x11"},
    "app": PROGRAM - {"platform/x11"},
    # The benchmarks read the program's headers and link none of it.
    "bench": PROGRAM,
}
LINKS = dict(INCLUDES, bench=set())


def module_of(path):
    path = rel(path)
    found = [m for m in MODULES if path == m or path.startswith(m + "/")]
    return max(found, key=len) if found else None


for module in MODULES:
    for source in files_under(module, (".cpp", ".h")):
        for number, line in enumerate(read(source).split("\n"), 1):
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            local = os.path.join(os.path.dirname(source), m.group(1))
            target = local if os.path.exists(local) else os.path.join(ROOT, m.group(1))
            used = module_of(target) if os.path.exists(target) else None
            if used and used != module_of(source) and used not in INCLUDES[module_of(source)]:
                problems.append(f"{rel(source)}:{number}: {module_of(source)}/ includes {used}/")

# The project's targets, each with the folder that defines it.
cmake_files = {m: list(files_under(m, ("CMakeLists.txt",))) for m in MODULES}
owner = {}
for module, files in cmake_files.items():
    for file in files:
        for target in re.findall(r"\b(?:qt_)?add_(?:library|executable)\(\s*(\S+)", read(file)):
            owner[target] = module
for module, files in cmake_files.items():
    for file in files:
        for target, items in re.findall(r"target_link_libraries\(\s*(\S+)([^)]*)\)", read(file)):
            for item in items.split():
                used = owner.get(item)
                if used and used != module_of(file) and used not in LINKS[module_of(file)]:
                    problems.append(f"{rel(file)}: {target} links {item}, of {used}/")

# The tests take the scripts' helpers; no script takes anything of the tests.
for script in files_under("scripts", (".sh",)):
    for number, line in enumerate(read(script).split("\n"), 1):
        if re.match(r"\s*(\.|source)\s+\S*tests/", line):
            problems.append(f"{rel(script)}:{number}: a script sources a file of tests/")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
