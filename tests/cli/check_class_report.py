#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Opens the class overview of `vendax-cli grade --html` in headless Chromium.

The page must render with its script run (the DOM Chromium dumps is the one after the
script), show the scores and pass rates that the JSON lines of the same grading give, name
each generated word as the word, keep the students' names in view while the cases scroll
sideways, and sort by name and by score with the network out of reach. Exits 77 (skipped)
when no Chromium is installed.

Usage: check_class_report.py VENDAX_CLI EXAMPLES_FOLDER
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from itertools import product

STUDENTS = ["boris.tur", "anna.tur", "cyril.tur"]


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Page(HTMLParser):
    """The students' rows in their order, the pass-rate cells and the chart's bars."""

    def __init__(self):
        super().__init__()
        self.rows, self.rates, self.bars, self.outside = [], [], [], []
        self.labels, self.in_label, self.probe = [], False, None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "small":
            self.in_label = True
            self.labels.append("")
        if tag == "body" and "data-probe" in a:
            self.probe = json.loads(a["data-probe"])
        if tag == "tr" and "data-name" in a:
            self.rows.append((a["data-name"], int(a["data-score"])))
        if tag == "td" and a.get("class") == "rate":
            self.rates.append(int(a["data-passed"]))
        if tag == "rect" and a.get("class") == "bar":
            self.bars.append(int(a["data-count"]))
        for key in ("src", "href"):
            if key in a:
                self.outside.append(a[key])

    def handle_endtag(self, tag):
        if tag == "small":
            self.in_label = False

    def handle_data(self, data):
        if self.in_label:
            self.labels[-1] += data


# Run by a copy of the page only: scrolls the cases as far right as they go and notes
# where each student's name is, and what a click in its middle would hit.
PROBE = """<script>
window.scrollTo(document.documentElement.scrollWidth, 0);
var names = Array.prototype.map.call(document.querySelectorAll('td.name, th.name'), function(c) {
  var r = c.getBoundingClientRect();
  var hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return {left: r.left, right: r.right, top: c === hit || c.contains(hit)};
});
document.body.setAttribute('data-probe', JSON.stringify(
  {scrolled: window.scrollX, width: window.innerWidth, names: names}));
</script></body>"""


def dump(browser, page, fragment, profile):
    result = subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
         "--window-size=800,1200",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--user-data-dir=" + profile,
         # No name resolves: a page that reached for the network would show it.
         "--host-resolver-rules=MAP * ~NOTFOUND",
         "--dump-dom", "file://" + page + fragment],
        capture_output=True, timeout=180, text=True)
    assert result.returncode == 0, result.stderr[-2000:]
    parsed = Page()
    parsed.feed(result.stdout)
    assert parsed.rows, result.stdout[:2000]
    return parsed


def main():
    cli, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    browser = chromium()
    if not browser:
        print("chromium is not installed: skipped")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        for name in STUDENTS:
            shutil.copy(os.path.join(examples, "trieda", name), tmp)
        shutil.copy(os.path.join(examples, "palindrom.tur"), tmp)
        common = [cli, "grade", *STUDENTS, "--reference", "palindrom.tur",
                  "--inputs", "words:ab:0..4", "--compare", "state"]
        result = subprocess.run(common + ["--json", "--html", "trieda.html"], cwd=tmp,
                                capture_output=True, text=True)
        assert result.returncode == 1, (result.returncode, result.stderr)

        # What the JSON says: each program's passes, each input's passes.
        scores, passed = {}, {}
        for line in result.stdout.splitlines():
            record = json.loads(line)
            if "verdict" in record:
                continue
            scores.setdefault(record["program"], 0)
            scores[record["program"]] += record["pass"]
            passed.setdefault(record["line"], 0)
            passed[record["line"]] += record["pass"]

        page = os.path.join(tmp, "trieda.html")
        profile = os.path.join(tmp, "profile")
        shown = dump(browser, page, "", profile)
        assert shown.outside == [], shown.outside
        assert shown.rows == [(n, scores[n]) for n in STUDENTS], (shown.rows, scores)
        assert shown.rates == [passed[k] for k in sorted(passed)], (shown.rates, passed)
        assert sum(shown.bars) == len(STUDENTS) and len(shown.bars) == 11, shown.bars
        assert shown.bars[10] == 2, shown.bars  # anna and cyril pass everything
        # words:ab:0..4 by length, then in the letters' order: the empty word first.
        words = [""] + ["".join(w) for n in range(1, 5) for w in product("ab", repeat=n)]
        assert shown.labels == words, shown.labels

        # 31 cases are wider than the window: its names stay at its left edge, on top.
        with open(page, encoding="utf-8") as source:
            html = source.read()
        probed = os.path.join(tmp, "probe.html")
        with open(probed, "w", encoding="utf-8") as copy:
            copy.write(html.replace("</body>", PROBE))
        probe = dump(browser, probed, "", profile).probe
        assert probe["scrolled"] > 300, probe
        assert len(probe["names"]) == len(STUDENTS) + 2, probe  # the header and the rates
        for name in probe["names"]:
            assert abs(name["left"]) < 1 and name["right"] > 40 and name["top"], probe

        by_name = dump(browser, page, "#sort=name", profile)
        assert [n for n, _ in by_name.rows] == sorted(STUDENTS), by_name.rows
        by_score = dump(browser, page, "#sort=score", profile)
        assert [n for n, _ in by_score.rows] == ["anna.tur", "cyril.tur", "boris.tur"], \
            by_score.rows
    print("class report ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
