#!/usr/bin/python3
"""Fails on any #include of src/ that points up or sideways.

The order of the folders is read from docs/architecture.md, so that the page and the tree cannot
part: the layers' table (programs, then windows in the order listed, then the rules), the table of
the rule folders from the top down, and the platform's table, whose rows list peers. A folder may
include its own headers and those of any folder ranked below it.

Usage: scripts/layers.py [--self-test]
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def table_rows(page, heading, column=1):
    """The names in backticks of one column, row by row, in the tables under `heading`."""
    rows, inside = [], False
    for line in page.splitlines():
        if line.startswith("#"):
            inside = line.strip("# ").startswith(heading)
        elif inside and line.startswith("|") and not line.startswith("|---"):
            rows.append(re.findall(r"`([^`]+)`", line.split("|")[column]))
    return rows


def ranks(page):
    """Each folder's rank, 0 at the top; a folder may include only greater ranks."""
    order = [["apps/*"]]
    layers = table_rows(page, "Architecture", column=2)
    windows = next(row for row in layers if "controls" in row)
    order += [[name] for name in windows]
    order += [[name] for row in table_rows(page, "The rule folders") for name in row]
    order += [row for row in table_rows(page, "The platform's folders") if row]
    rank = {}
    for position, names in enumerate(order):
        for name in names:
            rank.setdefault(name, position)
    return rank


def rank_of(folder, rank):
    if folder in rank:
        return rank[folder]
    if folder.startswith("apps/"):
        return rank["apps/*"]
    if folder.endswith("/ui"):
        return rank["*/ui"]
    return None


def targets(files):
    """The folders that are targets: those with a CMakeLists.txt."""
    return {str(pathlib.PurePath(path).parent.relative_to("src")) for path in files
            if path.endswith("CMakeLists.txt") and path != "src/CMakeLists.txt"}


def owner(folder, folders):
    best = None
    for target in folders:
        if folder == target or folder.startswith(target + "/"):
            best = target if best is None or len(target) > len(best) else best
    return best


def violations(files, page):
    """`files` maps a path under src/ to its text."""
    rank, folders, found = ranks(page), targets(files), []
    for path, text in sorted(files.items()):
        if not path.endswith((".cpp", ".h")):
            continue
        me = owner(str(pathlib.PurePath(path).parent.relative_to("src")), folders)
        mine = rank_of(me, rank)
        if mine is None:
            found.append(f"{path}: its folder {me} is in no table of docs/architecture.md")
            continue
        for line_number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            other = owner(str(pathlib.PurePath(match.group(1)).parent), folders)
            if other is None or other == me:
                continue
            theirs = rank_of(other, rank)
            if theirs is None or theirs <= mine:
                found.append(f"{path}:{line_number}: {me} includes {match.group(1)} of {other}")
    return found


def tree():
    return {str(path.relative_to(ROOT)): path.read_text(encoding="utf-8")
            for path in (ROOT / "src").rglob("*") if path.is_file()}


def self_test(page):
    """Each way of pointing up or sideways is caught, and the tree as it is passes."""
    base = {"src/" + folder + "/CMakeLists.txt": "" for folder in (
        "apps/ravik", "apps/servis", "suite", "servis/ui", "forms/ui", "controls", "controls/rules",
        "hlavna", "forms", "ekasa", "vahy", "frame", "schema", "platform/core", "platform/os",
        "platform/store", "platform/dbf")}
    samples = {
        "a rule folder up": ("src/vahy/a.cpp", '#include "ekasa/device.h"'),
        "a rule folder into a window": ("src/forms/a.cpp", '#include "hlavna/frm.h"'),
        "a window up": ("src/hlavna/a.cpp", '#include "controls/list.h"'),
        "a window sideways": ("src/forms/ui/a.cpp", '#include "servis/ui/lines.h"'),
        "a program sideways": ("src/apps/ravik/a.cpp", '#include "apps/servis/main.h"'),
        "the platform up": ("src/platform/core/a.h", '#include "schema/zakazka.h"'),
        "the platform sideways": ("src/platform/store/a.cpp", '#include "platform/dbf/dbf.h"'),
        "the controls' rules up": ("src/controls/rules/a.cpp", '#include "controls/list.h"'),
    }
    failed = []
    for what, (path, text) in samples.items():
        if not violations({**base, path: text}, page):
            failed.append(f"not caught: {what}")
    fine = {**base, "src/forms/ui/a.cpp": '#include "forms/x.h"\n#include "controls/y.h"',
            "src/vahy/b.cpp": '#include "platform/core/device_reply.h"',
            "src/controls/a.cpp": '#include "controls/rules/views.h"'}
    failed += [f"refused: {v}" for v in violations(fine, page)]
    return failed


def main():
    page = (ROOT / "docs" / "architecture.md").read_text(encoding="utf-8")
    found = self_test(page) if "--self-test" in sys.argv[1:] else []
    found += violations(tree(), page)
    for line in found:
        print(line)
    if found:
        print("A folder includes only the folders that docs/architecture.md puts below it.",
              file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
