#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the reports of `vendax-cli grade` with the parsers other tools use.

The JUnit file must be XML that xml.etree accepts and, where the junitparser package is
installed, a JUnit report that it reads with the same counts; the CSV file must read
with the csv module as one record per program with the same number of fields each.

Usage: check_grade_reports.py VENDAX_CLI EXAMPLES_FOLDER
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    cli, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as tmp:
        programs = []
        for name in sorted(os.listdir(examples)):
            if name.endswith(".tur"):
                shutil.copy(os.path.join(examples, name), tmp)
                programs.append(name)
        # A student's program whose name needs quoting and could pass for a formula.
        shutil.copy(os.path.join(examples, "rozdiel.tur"), os.path.join(tmp, '=a,"b".tur'))
        programs.append('=a,"b".tur')
        # Two students of one name in two groups, and a name from an old archive in
        # Windows-1250 (not UTF-8), shown as the file manager shows it.
        for group in ("skupinaA", "skupinaB"):
            os.mkdir(os.path.join(tmp, group))
            shutil.copy(os.path.join(examples, "rozdiel.tur"), os.path.join(tmp, group, "novak.tur"))
            programs.append(group + "/novak.tur")
        shutil.copy(os.path.join(examples, "rozdiel.tur"),
                    os.path.join(os.fsencode(tmp), b"\x8a\x9dastn\xfd.tur"))
        args = [*programs, b"\x8a\x9dastn\xfd.tur"]
        programs.append("Šťastný.tur")
        shutil.copy(os.path.join(examples, "sucet.tsk"), tmp)
        result = subprocess.run(
            [cli, "grade", *args, "sucet.tsk", "--junit", "r.xml", "--csv", "r.csv"],
            cwd=tmp, capture_output=True)
        # sucet.tur passes, the other programs compute something else.
        assert result.returncode == 1, (result.returncode, result.stderr)

        tree = ET.parse(os.path.join(tmp, "r.xml"))
        root = tree.getroot()
        assert root.tag == "testsuites", root.tag
        suites = root.findall("testsuite")
        assert [s.get("name") for s in suites] == programs, [s.get("name") for s in suites]
        cases = 0
        failures = 0
        for suite, program in zip(suites, programs):
            classes = {c.get("classname") for c in suite.findall("testcase")}
            assert classes == {program}, (classes, program)
            found = suite.findall("testcase")
            failed = [c for c in found if c.find("failure") is not None]
            assert int(suite.get("tests")) == len(found) == 6
            assert int(suite.get("failures")) == len(failed)
            for case in failed:
                assert case.find("failure").get("message"), case.get("name")
            cases += len(found)
            failures += len(failed)
        assert int(root.get("tests")) == cases
        assert int(root.get("failures")) == failures
        assert suites[programs.index("sucet.tur")].get("failures") == "0"

        try:
            import junitparser
        except ImportError:
            print("junitparser is not installed: the XML was checked with xml.etree only")
        else:
            xml = junitparser.JUnitXml.fromfile(os.path.join(tmp, "r.xml"))
            read_cases = 0
            read_failures = 0
            for suite in xml:
                for case in suite:
                    read_cases += 1
                    read_failures += any(isinstance(r, junitparser.Failure) for r in case.result)
            assert (read_cases, read_failures) == (cases, failures), (read_cases, read_failures)

        with open(os.path.join(tmp, "r.csv"), newline="", encoding="utf-8") as f:
            assert f.read().endswith("\r\n")
            f.seek(0)
            rows = list(csv.reader(f, strict=True))
        assert rows[0][0] == "program" and rows[0][-1] == "spolu", rows[0]
        assert len(rows) == len(programs) + 1
        assert all(len(r) == len(rows[0]) == 8 for r in rows), [len(r) for r in rows]
        names = [r[0] for r in rows[1:]]
        formula = programs.index('=a,"b".tur')
        assert names == programs[:formula] + ["'" + programs[formula]] + programs[formula + 1:], names
        for r in rows[1:]:
            assert all(v in ("0", "1") for v in r[1:-1]), r
            assert int(r[-1]) == sum(int(v) for v in r[1:-1]), r
        print(f"{len(programs)} programs, {cases} cases, {failures} failures: reports read")


if __name__ == "__main__":
    main()
