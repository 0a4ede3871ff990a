#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Opens the feedback pages of `vendax-cli grade --feedback` in headless Chromium.

A class is graded against the palindrome model; one program carries markup in its comments
and its name. Each page in the zip must render with the network out of reach and load
nothing: no script, image, frame or style sheet in the DOM Chromium builds, no address in
any attribute, the student's markup shown as text. The page of a program that differs from
the model shows the smallest input and the model's and the program's runs as two pictures
side by side. Exits 77 (skipped) when no Chromium is installed.

Usage: check_feedback_pages.py VENDAX_CLI EXAMPLES_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from html.parser import HTMLParser

HOSTILE = ("0 x x 0 R ;<script>document.title='hacked'</script>"
           "<img src=http://example.com/x.png onerror=alert(1)>\r\n")


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Page(HTMLParser):
    """What of a page could load or run, its pictures and the text shown."""

    LOADING = {"script", "img", "iframe", "frame", "object", "embed", "link", "image",
               "audio", "video", "source", "use", "base", "foreignobject"}

    def __init__(self):
        super().__init__()
        self.loading, self.addresses, self.svgs, self.text = [], [], 0, []
        self.probe = None

    def handle_starttag(self, tag, attrs):
        if tag in self.LOADING:
            self.loading.append(tag)
        if tag == "svg":
            self.svgs += 1
        for key, value in attrs:
            if key in ("src", "href", "xlink:href", "action", "srcset", "data") or \
                    key.startswith("on"):
                self.addresses.append((tag, key, value))
            if key == "data-probe":
                self.probe = value

    def handle_data(self, data):
        self.text.append(data)


# Added by a copy of the page only: where the two pictures of the runs are.
PROBE = """<script>
var r = Array.prototype.map.call(document.querySelectorAll('.runs svg'), function(s) {
  var b = s.getBoundingClientRect(); return [b.left, b.top, b.width, b.height];
});
document.body.setAttribute('data-probe', JSON.stringify(r));
</script></body>"""


def dump(browser, page, profile):
    result = subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
         "--window-size=1200,1600", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
         # No name resolves: a page that reached for the network would show it.
         "--host-resolver-rules=MAP * ~NOTFOUND",
         "--dump-dom", "file://" + page],
        capture_output=True, timeout=180, text=True)
    assert result.returncode == 0, result.stderr[-2000:]
    parsed = Page()
    parsed.feed(result.stdout)
    assert parsed.text, result.stdout[:2000]
    return parsed


def main():
    import json
    cli, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    browser = chromium()
    if not browser:
        print("chromium is not installed: skipped")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        for name in ("anna.tur", "boris.tur"):
            shutil.copy(os.path.join(examples, "trieda", name), tmp)
        shutil.copy(os.path.join(examples, "palindrom.tur"), tmp)
        hostile = "<b>zlý.tur"
        with open(os.path.join(examples, "trieda", "boris.tur"), "rb") as source, \
                open(os.path.join(tmp, hostile), "wb") as copy:
            copy.write(HOSTILE.encode("cp1250", "replace") + source.read())
        result = subprocess.run(
            [cli, "grade", "anna.tur", "boris.tur", hostile, "--reference", "palindrom.tur",
             "--inputs", "words:ab:0..4", "--compare", "state", "--feedback", "spatna.zip"],
            cwd=tmp, capture_output=True, text=True)
        assert result.returncode == 1, (result.returncode, result.stderr)

        pages = os.path.join(tmp, "pages")
        with zipfile.ZipFile(os.path.join(tmp, "spatna.zip")) as z:
            assert z.testzip() is None
            names = z.namelist()
            assert names == ["mimo-moodle/anna.html", "mimo-moodle/boris.html",
                             "mimo-moodle/-b-zlý.html"], names
            for info in z.infolist():
                # Non-ASCII names say they are UTF-8, as Moodle reads them.
                assert info.filename.isascii() or info.flag_bits & 0x800, info
            z.extractall(pages)

        profile = os.path.join(tmp, "profile")
        for name in names:
            shown = dump(browser, os.path.join(pages, name), profile)
            assert shown.loading == [], (name, shown.loading)
            assert shown.addresses == [], (name, shown.addresses)
            text = "".join(shown.text)
            if name.endswith("anna.html"):
                assert shown.svgs == 0, shown.svgs
                assert "ako vzor na všetkých 31 vstupoch" in text, text[:2000]
            else:
                assert shown.svgs == 2, (name, shown.svgs)
                assert "Vstup „ba“ (2 1)" in text, text[:2000]
        hostile_text = "".join(dump(browser, os.path.join(pages, names[2]), profile).text)
        assert "<script>document.title='hacked'</script>" in hostile_text, hostile_text[:3000]
        assert "<b>zlý.tur" in hostile_text, hostile_text[:3000]

        # The two runs side by side in a wide window: one row, the model's on the left.
        page = os.path.join(pages, names[1])
        with open(page, encoding="utf-8") as source:
            html = source.read()
        probed = os.path.join(tmp, "probe.html")
        with open(probed, "w", encoding="utf-8") as copy:
            copy.write(html.replace("</body>", PROBE))
        boxes = json.loads(dump(browser, probed, profile).probe)
        assert len(boxes) == 2, boxes
        (left, top, width, height), (left2, top2, width2, height2) = boxes
        assert abs(top - top2) < 1 and left + width <= left2, boxes
        assert min(width, height, width2, height2) > 100, boxes
    print("feedback pages ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
