#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a text the user can see has no English translation.

For every library that carries a translation, lupdate itself reads the library's sources
into a copy of its .ts in a temporary folder (the repository's file is never touched), and
whatever lupdate leaves there untranslated, new, vanished or obsolete is listed. A
translation that loses or adds a %1-style placeholder of its source is listed too: the
English text would then show the wrong value or none.

Usage: check_translations.py LUPDATE LIBRARY.json...
where each LIBRARY.json is written by the build (cmake/Translations.cmake).
"""

import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".ui")
PLACEHOLDER = re.compile(r"%(?:\d{1,2}|n)")


def library_sources(library):
    """The library's own sources, absolute, as lupdate's project file from CMake lists them."""
    found = []
    for source in library["sources"]:
        path = source if os.path.isabs(source) else os.path.join(library["sourceDir"], source)
        if path.endswith(SOURCE_SUFFIXES) and os.path.isfile(path):
            found.append(os.path.normpath(path))
    return sorted(set(found))


def message_problems(context, message):
    """What is wrong with one message of the refreshed .ts, as human lines."""
    source = message.findtext("source") or ""
    translation = message.find("translation")
    where = f"{context}: {source!r}"
    if translation is None:
        return [f"{where}: no translation"]
    kind = translation.get("type")
    if kind in ("vanished", "obsolete"):
        return [f"{where}: {kind} (no longer in the sources; refresh the .ts)"]
    if kind == "unfinished":
        return [f"{where}: untranslated"]
    if message.get("numerus") == "yes":
        forms = [form.text or "" for form in translation.findall("numerusform")]
    else:
        forms = [translation.text or ""]
    if not forms or any(not form for form in forms):
        return [f"{where}: empty translation"]
    wanted = sorted(set(PLACEHOLDER.findall(source)))
    for form in forms:
        got = sorted(set(PLACEHOLDER.findall(form)))
        if got != wanted:
            return [f"{where}: placeholders {wanted} in the source but {got} in {form!r}"]
    return []


def check_library(lupdate, config_path):
    """Runs lupdate for one library; returns (name, summary lines, problem lines)."""
    with open(config_path, encoding="utf-8") as f:
        library = json.load(f)
    name = library["target"]
    ts = library["ts"]
    if not os.path.isfile(ts):
        return name, [], [f"{ts} does not exist"]
    with tempfile.TemporaryDirectory(prefix="vendax-ts-") as folder:
        copy = os.path.join(folder, os.path.basename(ts))
        shutil.copyfile(ts, copy)
        project = os.path.join(folder, "project.json")
        with open(project, "w", encoding="utf-8") as f:
            json.dump(
                {
                    "projectFile": os.path.join(library["sourceDir"], "CMakeLists.txt"),
                    "includePaths": [p for p in library["includePaths"] if p],
                    "sources": library_sources(library),
                    "translations": [copy],
                },
                f,
            )
        # Obsolete entries are kept here (unlike the build's lupdate) so that they show.
        run = subprocess.run(
            [lupdate, "-locations", "none", "-project", project],
            capture_output=True,
            text=True,
            check=False,
        )
        output = (run.stdout + run.stderr).splitlines()
        summary = [line.strip() for line in output if "source text" in line]
        problems = []
        if run.returncode != 0:
            problems.append(f"lupdate failed ({run.returncode}):")
            problems.extend("  " + line for line in output)
        # A warning is a text lupdate could not read, so it would go untranslated unseen.
        problems.extend(line.strip() for line in output if "warning" in line.lower())
        if run.returncode == 0:
            root = ET.parse(copy).getroot()
            for context in root.iter("context"):
                context_name = context.findtext("name") or ""
                for message in context.iter("message"):
                    problems.extend(message_problems(context_name, message))
    return name, summary, problems


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    lupdate, configs = argv[1], argv[2:]
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda c: check_library(lupdate, c), configs))
    for name, summary, problems in results:
        print(f"{name}: " + ("; ".join(summary) or "lupdate reported no count"))
        for problem in problems:
            print(f"  {problem}")
        failed = failed or bool(problems)
    if failed:
        print("Some texts have no English translation: run the library's _lupdate target "
              "and translate what it leaves unfinished.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
