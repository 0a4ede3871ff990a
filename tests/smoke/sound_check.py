#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Listens to the workbench's sounds as a person at the keyboard hears them.

Starts a private X server and a private PulseAudio server whose only output is a null sink
(nothing else plays, so the sink idles between sounds as a desktop's does), opens the
workbench, presses real keys round after round and records what reaches the sink. Each
round must sound the expected file: heard, whole (at least 90 % of the file's own audible
length) and not a second longer, so a sound it replaced did not play on.
Onsets are only used to tell the rounds apart, never judged in milliseconds: a loaded
machine delays the keys themselves.

  sound_check.py VENDAX SOUNDS_DIR

Exit status: 0 every round heard whole; 1 a round silent, cut or not replaced, or the window
never came; 77 the machine cannot record sound (no PulseAudio, Xvfb, xdotool, or the
recording chain does not work), so there is nothing to judge.
"""
import array, os, shutil, signal, subprocess, sys, tempfile, time, wave

SKIP = 77
THRESHOLD = 300   # |sample| above this is sound (about -40 dBFS)
MERGE_GAP = 0.15  # shorter silences belong to the same sound (TUTUT has a 54 ms gap)
EARLY = 0.4       # a round's window opens this long before its key, for the keys' own jitter

# Program, keys of a round, seconds from round to round, rounds, the sound each round gives.
SCENARIOS = [
    # A halt a second apart, the start sound cut off by the halt: the rhythm in which every
    # second sound used to go missing while the previous stream was kept open.
    ("halts in a steady rhythm", b"0 0 1 1 R\r\n", "F9", 1.2, 6, "TUTUT.wav"),
    # Long enough apart for the sink to idle, reached by stepping.
    ("halts after the sink idled", b"0 0 1 1 R\r\n", "F8", 4.0, 2, "TUTUT.wav"),
    # Nothing replaces the start sound: it plays to its end.
    ("a run that stops at a breakpoint", b"0 0 1 1 R\r\n*1 0 1 2 R\r\n", "F9", 4.0, 1, "START.wav"),
]


def mono(path):
    w = wave.open(path)
    rate, ch, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
    raw = w.readframes(w.getnframes())
    if width == 1:
        return rate, [(b - 128) * 256 for b in raw[::ch]]
    return rate, array.array("h", raw)[::ch]


def bursts(path):
    rate, samples = mono(path)
    out, start, last = [], None, None
    for i, v in enumerate(samples):
        if abs(v) > THRESHOLD:
            if start is None:
                start = i
            elif i - last > MERGE_GAP * rate:
                out.append((start / rate, last / rate))
                start = i
            last = i
    if start is not None:
        out.append((start / rate, last / rate))
    return out


def audible_length(path):
    rate, samples = mono(path)
    loud = [i for i, v in enumerate(samples) if abs(v) > THRESHOLD]
    return (loud[-1] - loud[0]) / rate if loud else 0.0


class Skip(Exception):
    pass


class Session:
    """The servers and the window of one scenario; everything is stopped on leaving."""

    def __init__(self, vendax, program):
        self.vendax, self.procs = vendax, []
        self.work = tempfile.mkdtemp(prefix="vendax-sound-")
        run = os.path.join(self.work, "run")
        os.makedirs(run, mode=0o700)
        os.makedirs(os.path.join(self.work, "home"))
        self.socket = os.path.join(run, "pulse", "native")
        # Every client is sent to this server by name, so none of them can spawn one of its
        # own with the user's configuration (and its real sound card) instead.
        self.env = dict(os.environ, XDG_RUNTIME_DIR=run, HOME=os.path.join(self.work, "home"),
                        QT_QPA_PLATFORM="xcb", PULSE_SERVER="unix:" + self.socket)
        for var in ("PULSE_SINK", "WAYLAND_DISPLAY"):
            self.env.pop(var, None)
        self.program = os.path.join(self.work, "p.tur")
        with open(self.program, "wb") as f:
            f.write(program)

    def start(self, cmd, log):
        # parec records silence when its stdout is a regular file, so recorders get none.
        out = subprocess.DEVNULL if cmd[0] == "parec" else open(os.path.join(self.work, log), "w")
        p = subprocess.Popen(cmd, env=self.env, stdout=out, stderr=subprocess.STDOUT)
        self.procs.append(p)
        return p

    def run(self, *cmd):
        return subprocess.run(cmd, env=self.env, capture_output=True, text=True)

    def log(self, name):
        try:
            with open(os.path.join(self.work, name), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def open(self):
        """Servers up, the window shown and focused, the recorder running and a marker played
        through paplay; returns the recorder and the time of the marker."""
        self.start(["pulseaudio", "-n", "--load=module-null-sink sink_name=rec",
                    "--load=module-native-protocol-unix", "--daemonize=no",
                    "--exit-idle-time=-1", "--disallow-exit"], "pulse.log")
        # Xvfb picks a free display itself and writes its number down.
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise Skip("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        for _ in range(100):
            if os.path.exists(self.socket) and \
                    self.run("pactl", "set-default-sink", "rec").returncode == 0:
                break
            time.sleep(0.1)
        else:
            raise Skip("PulseAudio did not start:\n" + self.log("pulse.log"))
        self.start([self.vendax, self.program], "vendax.log")
        win = ""
        for _ in range(120):
            found = self.run("xdotool", "search", "--name", "^Vendax: Emul").stdout.split()
            if found:
                win = found[0]
                break
            time.sleep(0.25)
        if not win:
            raise RuntimeError("the window did not open:\n" + self.log("vendax.log") + self.log("xvfb.log"))
        time.sleep(1.0)
        geo = self.run("xdotool", "getwindowgeometry", "--shell", win).stdout
        g = dict(l.split("=") for l in geo.split() if "=" in l)
        self.run("xdotool", "mousemove", str(int(g["X"]) + 400), str(int(g["Y"]) + 250), "click", "1")
        self.rec_path = os.path.join(self.work, "rec.wav")
        rec = self.start(["parec", "-d", "rec.monitor", "--file-format=wav", self.rec_path], "parec.log")
        # Until the recorder has written a fifth of a second, a sound played is lost; a loaded
        # machine takes up to a second to connect it.
        end = time.monotonic() + 10
        while not (os.path.exists(self.rec_path) and os.path.getsize(self.rec_path) > 44 + 44100 * 4 // 5):
            if time.monotonic() > end:
                raise Skip("parec records nothing")
            time.sleep(0.05)
        mark = time.monotonic()
        subprocess.Popen(["paplay", "--latency-msec=20", self.marker], env=self.env)
        return rec, mark


def scenario(vendax, sounds, name, program, keys, period, rounds, expected):
    wav = os.path.join(sounds, expected)
    want = audible_length(wav)
    marker = os.path.join(sounds, "TUTUT.wav")
    with Session(vendax, program) as s:
        s.marker = marker
        rec, mark = s.open()
        time.sleep(audible_length(marker) + 1.0)
        presses = []
        for _ in range(rounds):
            t = time.monotonic()
            presses.append(t - mark)
            for key in keys.split():
                s.run("xdotool", "key", key)
                time.sleep(0.05)
            time.sleep(0.6)
            s.run("xdotool", "keydown", "ctrl", "key", "F2", "keyup", "ctrl")
            time.sleep(max(0.0, period - (time.monotonic() - t)))
        time.sleep(want + 1.0)
        rec.send_signal(signal.SIGINT)
        rec.wait(5)
        got = bursts(s.rec_path)
        app_log = s.log("vendax.log")
    if not got:
        raise Skip("nothing was recorded, not even the marker: the recording chain does not work")
    # The marker ties the recording's clock to the keys'; its own start-up delay shifts every
    # round alike, which the early edge of the windows absorbs.
    zero = got[0][0]
    edges = [zero + p - EARLY for p in presses] + [float("inf")]
    bad, lines = [], []
    for i in range(rounds):
        mine = [b for b in got[1:] if edges[i] <= b[0] < edges[i + 1]]
        if not mine:
            bad.append(f"round {i + 1}: silent")
            lines.append(f"  round {i + 1}: silent")
            continue
        length = mine[-1][1] - mine[0][0]
        lines.append(f"  round {i + 1}: {length:.2f} s in {len(mine)} part(s)")
        if length < 0.9 * want:
            bad.append(f"round {i + 1}: cut to {length:.2f} s of {want:.2f} s")
        elif length > want + 1.0:
            bad.append(f"round {i + 1}: {length:.2f} s, longer than {expected} ({want:.2f} s)")
    stray = [b for b in got[1:] if b[0] < edges[0]]
    if stray:
        bad.append(f"{len(stray)} sound(s) before the first key")
    print(f"{name}: {expected} ({want:.2f} s), {rounds} rounds {period} s apart, keys {keys}")
    print("\n".join(lines))
    if bad:
        print("  FAILED: " + "; ".join(bad))
        print("  the program's output:\n" + app_log)
    return not bad


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    vendax, sounds = sys.argv[1], sys.argv[2]
    missing = [t for t in ("Xvfb", "xdotool", "pulseaudio", "pactl", "parec", "paplay")
               if not shutil.which(t)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    ok = True
    try:
        for case in SCENARIOS:
            ok = scenario(vendax, sounds, *case) and ok
    except Skip as why:
        print(f"skipped: {why}")
        return SKIP
    except RuntimeError as why:
        print(f"FAILED: {why}")
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
