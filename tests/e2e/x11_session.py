"""A private X server with the real Orbelune program in it, for end-to-end tests.

Each session starts its own Xvfb (the server picks a free display number), copies the data
files into a scratch working directory, pins the wall clock with libfaketime and runs the
program with Mesa's software renderer. Input goes through xdotool, windows are found with
xwininfo, the screen is read with ImageMagick's import. Everything waits by polling.
"""

import ctypes
import glob
import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 1280, 720
PINNED_WALL_CLOCK = "@2026-12-13 21:00:00"


# A failed check; the case ends with a message and its screenshots are kept.
E2eFailure = AssertionError


def check(condition, message):
    if not condition:
        raise E2eFailure(message)


def poll(predicate, timeout_s, interval_s=0.1, what="condition"):
    """Calls predicate until it returns something true; that value is returned."""
    deadline = time.monotonic() + timeout_s
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2eFailure(f"timed out after {timeout_s:.0f} s waiting for {what}")
        time.sleep(interval_s)


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    check(found, "libfaketime is missing (Debian package faketime)")
    return found[0]


class Image:
    """A screenshot as 8-bit RGB rows."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def crop(self, x, y, w, h):
        rows = [self.pixels[3 * ((y + r) * self.width + x): 3 * ((y + r) * self.width + x + w)]
                for r in range(h)]
        return Image(w, h, b"".join(rows))

    def count(self, box, test):
        x0, y0, w, h = box
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if test(self.at(x, y)))

    def differing_fraction(self, other, tolerance=24):
        check(self.width == other.width and self.height == other.height, "crop sizes differ")
        a, b = self.pixels, other.pixels
        differing = sum(1 for i in range(0, len(a), 3)
                        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > tolerance)
        return differing / (self.width * self.height)

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height))
            f.write(self.pixels)

    def save_png(self, path):
        # 8-bit RGB, every row without a filter (type 0), one compressed data chunk.
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        stride = 3 * self.width
        rows = b"".join(b"\x00" + self.pixels[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def parse_ppm(data):
    # Header: magic, width, height, maximum, each followed by white space; comments allowed.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1: pos + 1 + 3 * width * height]
    return Image(width, height, pixels)


def is_white(rgb):
    return min(rgb) >= 200


def config_home_of(workdir):
    """The private XDG_CONFIG_HOME of a session's working directory: beside it, so that the
    working directory holds only what the case and the program put there."""
    return workdir.rstrip("/") + "-config"


def write_settings(config_home, atmosphere):
    """A settings file that sets the atmosphere on or off and leaves every other setting at
    its default."""
    folder = os.path.join(config_home, "orbelune")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    with open(os.path.join(folder, "settings.ini"), "w", encoding="utf-8") as f:
        f.write("[layers]\natmosphere = %s\n" % ("on" if atmosphere else "off"))


class Session:
    """One case's X server and program. atmosphere: the state of the sky's atmosphere the
    case needs, given to the program (and to the sky probe) in a settings file of a private
    XDG_CONFIG_HOME. The cases that hold the pixels of the black sky run with it off (the
    default); the sky's own cases ask for it on; None writes no settings file at all."""

    def __init__(self, binary, data_dir, artifacts_dir, name, remove=(), copy_data=True, atmosphere=False):
        self.binary = binary
        self.name = name
        self.artifacts = os.path.join(artifacts_dir, name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts, exist_ok=True)
        self.workdir = tempfile.mkdtemp(prefix="orbelune-e2e-")
        # Without copy_data the working directory stays empty, as for a program started from
        # any folder, which must find its installed data.
        for item in ("location.txt", "hipparcos.txt", "asset") if copy_data else ():
            source = os.path.join(data_dir, item)
            target = os.path.join(self.workdir, item)
            if os.path.isdir(source):
                shutil.copytree(source, target)
            else:
                shutil.copy(source, target)
        for item in remove:
            os.remove(os.path.join(self.workdir, item))
        self.config_home = config_home_of(self.workdir)
        if atmosphere is not None:
            write_settings(self.config_home, atmosphere)
        self.xvfb = None
        self.program = None
        self.display = None
        self.shots = 0

    # ---- the X server ----------------------------------------------------------------------

    def start_server(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            check(time.monotonic() < deadline, "Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb ended before it was ready")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": self.display,
            "LIBGL_ALWAYS_SOFTWARE": "1",
            "TZ": "Asia/Tokyo",
            "FAKETIME": PINNED_WALL_CLOCK,
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # The remembered settings of the case's own, never the user's.
            "XDG_CONFIG_HOME": self.config_home,
        })
        self.env.pop("XAUTHORITY", None)

    def x(self, *args, check_status=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, timeout=60)
        if check_status and result.returncode != 0:
            raise E2eFailure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    # ---- the program -----------------------------------------------------------------------

    def start_program(self, args=()):
        env = dict(self.env)
        env["LD_PRELOAD"] = faketime_library()
        self.stderr_path = os.path.join(self.artifacts, "stderr.txt")
        self.stderr_file = open(self.stderr_path, "wb")
        self.started_at = time.monotonic()
        self.program = subprocess.Popen([self.binary, *args], cwd=self.workdir, env=env,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr_file)

    def wait_exit(self, timeout_s=30):
        try:
            return self.program.wait(timeout=timeout_s)
        except subprocess.TimeoutExpired:
            raise E2eFailure(f"the program did not end within {timeout_s} s")

    def running(self):
        return self.program is not None and self.program.poll() is None

    # ---- windows ---------------------------------------------------------------------------

    def windows(self):
        """Top-level windows with a name: {name: (id, x, y, width, height)} (absolute)."""
        tree = self.x("xwininfo", "-root", "-tree", check_status=False)
        found = {}
        pattern = re.compile(r'^\s+(0x[0-9a-f]+) "(.*)": .*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)')
        for line in tree.splitlines():
            match = pattern.match(line)
            if match:
                wid, name, w, h, ax, ay = match.groups()
                found.setdefault(name, (wid, int(ax), int(ay), int(w), int(h)))
        return found

    def wait_window(self, name, timeout_s=60):
        def mapped():
            check(self.running(), f"the program ended (status {self.program.poll()}) before "
                                  f"the window '{name}' appeared")
            return self.windows().get(name)
        return poll(mapped, timeout_s, what=f"the window '{name}'")

    def wait_window_settled(self, name, timeout_s=60):
        """The window once mapped and standing still: two readings 0.2 s apart agree. A
        message box is placed and sized after it is first mapped."""
        self.wait_window(name, timeout_s)

        def still():
            before = self.windows().get(name)
            time.sleep(0.2)
            after = self.windows().get(name)
            return after if after is not None and after == before else None
        return poll(still, timeout_s, what=f"the window '{name}' to stand still")

    def focus(self, wid):
        self.x("xdotool", "windowfocus", "--sync", wid)

    def hold_key(self, key, hold_s=0.25):
        # The program reads key levels once a frame: the key stays down over a few frames.
        self.x("xdotool", "keydown", key)
        time.sleep(hold_s)
        self.x("xdotool", "keyup", key)

    def close_window(self, wid):
        send_delete_window(self.display, int(wid, 16))

    # ---- the screen ------------------------------------------------------------------------

    def screenshot(self, label=None):
        data = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8",
                               "ppm:-"], env=self.env, capture_output=True, timeout=60).stdout
        image = parse_ppm(data)
        if label:
            self.shots += 1
            image.save_ppm(os.path.join(self.artifacts, f"{self.shots:02d}-{label}.ppm"))
        return image

    def window_shot(self, window, label=None):
        _, ax, ay, w, h = window
        return self.screenshot(label).crop(ax, ay, w, h)

    # ---- the end ---------------------------------------------------------------------------

    def cleanup(self):
        for process in (self.program, self.xvfb):
            if process is not None and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if getattr(self, "stderr_file", None):
            self.stderr_file.close()
        shutil.rmtree(self.workdir, ignore_errors=True)
        shutil.rmtree(self.config_home, ignore_errors=True)


# ---- closing a window as a window manager would: WM_DELETE_WINDOW ------------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    check(display, f"cannot open {display_name}")
    event = _XEvent()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)
