#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the real workbench through the desktop's accessibility bus (AT-SPI, what Orca
reads) on its own X server and session bus: the main window is a frame, every control
that Tab reaches has a name of its own, the head and infinity boxes are spin buttons
with a value, and the instruction editor (Insert) names its six boxes by their captions.
Exits 77 (skipped) where Xvfb, the session bus, the accessibility bus or Python's Atspi
binding is missing."""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TITLE = "Vendax: Emulátor Turingovho stroja"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def outer(vendax):
    """Starts an X server and a session bus, then runs the check inside them."""
    for tool in ("Xvfb", "dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if not os.access(LAUNCHER, os.X_OK):
        skip("the accessibility bus (at-spi2-core) is not installed")
    try:
        import gi  # noqa: F401

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError):
        skip("python3-gi with gir1.2-atspi-2.0 is not installed")
    work = tempfile.mkdtemp()
    os.chmod(work, 0o700)
    # A display number of its own, away from the low ones other X tests on the machine take
    # at the same moment; one whose server does not come up is given up for another.
    xvfb = None
    for _ in range(10):
        display = str(random.randint(100, 899))
        if os.path.exists("/tmp/.X%s-lock" % display):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":" + display, "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=work,
                   VENDAX_STATE_DIR=os.path.join(work, "state"))
        for _ in range(50):
            if xvfb.poll() is not None:
                break
            if subprocess.call(["xdotool", "getdisplaygeometry"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) == 0:
                break
            time.sleep(0.1)
        if xvfb.poll() is None:
            break
        xvfb = None
    if xvfb is None:
        fail("Xvfb did not start")
    env.pop("QT_QPA_PLATFORM", None)
    try:
        status = subprocess.call(["dbus-run-session", "--", sys.executable, __file__,
                                  "--inside", vendax], env=env, timeout=100)
    finally:
        xvfb.kill()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)


def wait_for(what, find, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail(what)


def walk(node, depth=0):
    yield node
    if depth > 30:
        return
    role = node.get_role_name()
    # The cells of a list or table are read through it, not reached one by one with Tab.
    if role in ("table", "list", "tree table"):
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def focusable(window, atspi):
    out = []
    for node in walk(window):
        states = node.get_state_set()
        if (node is not window and states.contains(atspi.StateType.FOCUSABLE)
                and states.contains(atspi.StateType.SHOWING)):
            out.append(node)
    return out


def check_names(window, where, atspi):
    names = {}
    for node in focusable(window, atspi):
        name = node.get_name()
        role = node.get_role_name()
        if not name:
            fail("%s: a %s has no name" % (where, role))
        if name in names:
            fail("%s: two controls are named %r" % (where, name))
        if node.get_description() == name:
            fail("%s: %r is described by its own name" % (where, name))
        names[name] = node
    return names


def inside(vendax):
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    app = subprocess.Popen([vendax], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
    try:
        desktop = Atspi.get_desktop(0)

        def main_frame():
            for i in range(desktop.get_child_count()):
                a = desktop.get_child_at_index(i)
                if a is None:
                    continue
                for j in range(a.get_child_count()):
                    w = a.get_child_at_index(j)
                    if w is not None and w.get_name() == TITLE:
                        return a, w
            return None

        application, frame = wait_for("the main window did not reach the bus", main_frame)
        if frame.get_role_name() != "frame":
            fail("the main window is a %s, not a frame" % frame.get_role_name())
        names = check_names(frame, "main window", Atspi)
        for name, low, high in (("Hlava:", 0, 254), ("Nekonečno:", 1, 999)):
            box = names.get(name)
            if box is None:
                fail("no control is named %r" % name)
            if box.get_role_name() != "spin button":
                fail("%r is a %s, not a spin button" % (name, box.get_role_name()))
            if "Value" not in box.get_interfaces() \
                    or not low <= Atspi.Value.get_current_value(box) <= high \
                    or Atspi.Value.get_maximum_value(box) != high:
                fail("%r has no value between %d and %d" % (name, low, high))
        print("main window: %d named controls" % len(names))

        # Insert opens the instruction editor on a new line.
        subprocess.call(["xdotool", "search", "--onlyvisible", "--name", "^" + TITLE + "$",
                         "windowfocus", "--sync"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.call(["xdotool", "key", "Insert"])

        def editor():
            for j in range(application.get_child_count()):
                w = application.get_child_at_index(j)
                if w is not None and w.get_name() == "Upraviť inštrukciu":
                    return w
            return None

        dialog = wait_for("the instruction editor did not open", editor)
        if dialog.get_role_name() != "dialog":
            fail("the editor is a %s, not a dialog" % dialog.get_role_name())
        names = wait_for("the editor's boxes did not show",
                         lambda: check_names(dialog, "editor", Atspi)
                         if "Komentár:" in [n.get_name() for n in walk(dialog)] else None)
        for caption in ("Index stavu:", "Čítať čo:", "Prepísať na:", "Ďalší stav:", "Smer:",
                        "Komentár:"):
            if caption not in names:
                fail("no box of the editor is named %r" % caption)
        print("editor: %d named controls" % len(names))
        subprocess.call(["xdotool", "key", "Escape"])
    finally:
        app.kill()
        app.wait()
        launcher.kill()
    print("OK")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        inside(sys.argv[2])
    elif len(sys.argv) == 2:
        outer(sys.argv[1])
    else:
        sys.exit("usage: atspi_check.py VENDAX")
