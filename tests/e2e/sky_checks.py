"""Where the sky should be drawn, and how to find it in a screenshot of the real window.

Two sources of places: sky_probe, which runs the program's own start-up and frames against
the recording kit at the same local time and with the same camera keys and prints what it
drew; and, for the objects a case looks at closely, the Python reference of the sky places
with a projection written here from the camera's description. The checks look for the
drawing at those places in the real window, mostly by comparing screenshots taken with a
layer on and off, so that whatever else is drawn around a place does not matter.

Boxes are (x, y, width, height) in window pixels; points are (x, y) floats.
"""

import csv
import io
import math
import os
import subprocess
import sys
import time
import unicodedata

import x11_session
from x11_session import E2eFailure, check, poll

FONT_PX = 15
# Top-left corner of a label from its object's projected point.
STAR_LABEL_OFFSET = (-30, 14)
BODY_LABEL_OFFSET = (-15, 25)

WHITE = (255, 255, 255)
FIGURE_NAME_BLUE = (40, 130, 250)


# ---- the probe ------------------------------------------------------------------------------------

class Text:
    def __init__(self, x, y, colour, text):
        self.x, self.y, self.colour, self.text = x, y, colour, text

    def box(self):
        return (self.x, self.y, text_width(self.text), FONT_PX + 2)

    def __repr__(self):
        return f"'{self.text}' at ({self.x}, {self.y})"


class Place:
    def __init__(self, name, azimuth, altitude, screen, depth, outside, on_screen=None):
        self.name, self.azimuth, self.altitude = name, azimuth, altitude
        self.screen, self.depth, self.outside, self.on_screen = screen, depth, outside, on_screen

    def __repr__(self):
        return (f"{self.name} (azimuth {self.azimuth:.2f}, altitude {self.altitude:.2f}) "
                f"at ({self.screen[0]:.1f}, {self.screen[1]:.1f})")


class Sky:
    """What the probe printed for one local time and set of camera keys."""

    def __init__(self, output):
        self.texts, self.lines, self.images, self.bodies, self.stars = [], [], [], {}, {}
        self.camera = None
        for line in output.splitlines():
            kind, _, rest = line.partition(",")
            if kind == "camera":
                mode, yaw, pitch = rest.split(",")
                self.camera = (int(mode), float(yaw), float(pitch))
            elif kind == "text":
                x, y, r, g, b, text = rest.split(",", 5)
                self.texts.append(Text(int(x), int(y), (int(r), int(g), int(b)), text))
            elif kind == "line":
                x1, y1, d1, x2, y2, d2 = (float(v) for v in rest.split(","))
                self.lines.append(((x1, y1, d1), (x2, y2, d2)))
            elif kind == "image":
                x, y, path = rest.split(",", 2)
                self.images.append((float(x), float(y), path))
            elif kind == "body":
                name, az, alt, sx, sy, depth, outside = rest.split(",")
                self.bodies[name] = Place(name, float(az), float(alt), (float(sx), float(sy)),
                                          float(depth), outside == "1")
            elif kind == "star":
                _hip, name, az, alt, sx, sy, depth, outside, on_screen = rest.split(",")
                self.stars[name] = Place(name, float(az), float(alt), (float(sx), float(sy)),
                                         float(depth), outside == "1", on_screen == "1")
        check(self.camera is not None and self.bodies, f"the probe printed no sky:\n{output}")

    def text(self, wanted):
        found = [t for t in self.texts if t.text == wanted]
        check(found, f"the probe's frame draws no text '{wanted}'")
        return found[0]

    def label_boxes(self):
        """Every text of the sky (not the status line or the toolbar)."""
        return [t.box() for t in self.texts if t.y < 600 and t.text]


def probe(probe_binary, workdir, local_time, inputs=()):
    """inputs: key names held for a frame each (F2, KP6, ...) and (x, y) clicks, in order."""
    command = [probe_binary, "--time", local_time]
    for given in inputs:
        command += ["--click", "%d,%d" % given] if isinstance(given, tuple) else ["--key", given]
    # The probe starts with the same remembered settings as the session's program.
    env = dict(os.environ)
    config_home = x11_session.config_home_of(workdir)
    if os.path.isdir(config_home):
        env["XDG_CONFIG_HOME"] = config_home
    result = subprocess.run(command, cwd=workdir, env=env, capture_output=True, timeout=120)
    check(result.returncode == 0,
          f"{' '.join(command)} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return Sky(result.stdout.decode())


def text_width(text):
    # Full-width characters take the font size, the others about half of it.
    return sum(FONT_PX if unicodedata.east_asian_width(c) in "WF" else (FONT_PX + 1) // 2 for c in text)


# ---- the independent reference: places on the sky and their projection ----------------------------

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "reference",
                         "sky_reference.py")
WINDOW_W, WINDOW_H = 1152, 648
GROUND_VIEW, SPACE_VIEW = 0, 1
GROUND_FOV_DEG, SPACE_FOV_DEG = 65.0, 60.0
SKY_RADIUS = 100.0
GROUND_EYE = (0.0, 1.0, 0.0)
SPACE_EYE_DISTANCE = 200.0


def reference_places(workdir, local_time, hips=()):
    """Azimuth and altitude by the Python reference of the sky places (written apart from the
    program), for the site in workdir's location.txt: {object: (azimuth, altitude)}, objects
    named as it names them (sun, moon, jupiter, hip:32349, ...). The bodies are where the
    window draws them: seen from the site, with their parallax (the Moon's up to a degree)."""
    command = [sys.executable, REFERENCE, "--time", local_time[:16], "--catalogue", "hipparcos.txt", "--from-site"]
    if hips:
        command += ["--hip", ",".join(str(h) for h in hips)]
    result = subprocess.run(command, cwd=workdir, capture_output=True, timeout=120)
    check(result.returncode == 0, f"the sky reference failed: {result.stderr.decode(errors='replace')}")
    rows = csv.DictReader(io.StringIO(result.stdout.decode()))
    return {r["object"]: (float(r["azimuth_deg"]), float(r["altitude_deg"])) for r in rows}


def _sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def _dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def _unit(a):
    length = math.sqrt(_dot(a, a))
    return tuple(x / length for x in a)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sky_point(azimuth, altitude):
    """World point on the sky sphere; x to the south point, y to the zenith, z to the east
    point; the azimuth counts from the south through the west."""
    a, h = math.radians(azimuth), math.radians(altitude)
    return (SKY_RADIUS * math.cos(h) * math.cos(a), SKY_RADIUS * math.sin(h),
            -SKY_RADIUS * math.cos(h) * math.sin(a))


def project(azimuth, altitude, view_mode, yaw, pitch):
    """Window pixel (x right, y down) of a place on the sky sphere, for the ground view (the
    eye just above the centre, turned by yaw and raised by pitch) or the space view (the
    eye 200 out at yaw on the horizontal circle and 200 sin(pitch) up, looking at the
    centre). None when the place is behind the eye."""
    if view_mode == GROUND_VIEW:
        eye, fov = GROUND_EYE, GROUND_FOV_DEG
        forward = (math.cos(pitch) * math.sin(-yaw), math.sin(pitch), math.cos(pitch) * math.cos(-yaw))
        up = (-math.sin(pitch) * math.sin(-yaw), math.cos(pitch), -math.sin(pitch) * math.cos(-yaw))
    else:
        eye = (SPACE_EYE_DISTANCE * math.cos(yaw), SPACE_EYE_DISTANCE * math.sin(pitch),
               SPACE_EYE_DISTANCE * math.sin(yaw))
        fov = SPACE_FOV_DEG
        forward = _unit(_sub((0.0, 0.0, 0.0), eye))
        up = _unit(_sub((0.0, 1.0, 0.0), tuple(_dot((0.0, 1.0, 0.0), forward) * f for f in forward)))
    # Left-handed: facing east with the zenith up, the south point is on the right.
    right = _cross(up, forward)
    d = _sub(sky_point(azimuth, altitude), eye)
    depth = _dot(d, forward)
    if depth <= 0:
        return None
    half_h = math.tan(math.radians(fov) / 2)
    half_w = half_h * WINDOW_W / WINDOW_H
    nx = _dot(d, right) / depth / half_w
    ny = _dot(d, up) / depth / half_h
    return ((nx + 1) / 2 * WINDOW_W, (1 - ny) / 2 * WINDOW_H)


def label_corner(point, offset):
    return (math.trunc(point[0] + offset[0]), math.trunc(point[1] + offset[1]))


# ---- boxes --------------------------------------------------------------------------------------------

def grow(box, margin):
    x, y, w, h = box
    return (x - margin, y - margin, w + 2 * margin, h + 2 * margin)


def inside(box, x, y):
    bx, by, bw, bh = box
    return bx <= x < bx + bw and by <= y < by + bh


def clip(box, width, height):
    x, y, w, h = box
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(width, x + w), min(height, y + h)
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def point_box(point, half):
    x, y = int(round(point[0])), int(round(point[1]))
    return (x - half, y - half, 2 * half + 1, 2 * half + 1)


def differing(a, b, box, tolerance=24, skip=()):
    """Pixels of box where shots a and b differ by more than tolerance in some channel,
    leaving out those in any of the skip boxes."""
    x0, y0, w, h = clip(box, a.width, a.height)
    found = []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if any(inside(s, x, y) for s in skip):
                continue
            pa, pb = a.at(x, y), b.at(x, y)
            if max(abs(pa[i] - pb[i]) for i in range(3)) > tolerance:
                found.append((x, y))
    return found


def bounds(pixels):
    xs = [p[0] for p in pixels]
    ys = [p[1] for p in pixels]
    return min(xs), min(ys), max(xs), max(ys)


def near_colour(rgb, colour, tolerance):
    return max(abs(rgb[i] - colour[i]) for i in range(3)) <= tolerance


# ---- checks ---------------------------------------------------------------------------------------

def check_label(on, off, label, others, what):
    """The label's text is in the shot with names on and gone with names off, and every
    pixel that changed near it lies in its own box: its top-left corner is where the
    program put it, within the glyphs' own margins."""
    x, y, w, h = label.box()
    search = grow(label.box(), 12)
    # Other labels may reach into the search area; their pixels are not this label's.
    skip = [grow(b, 2) for b in others if b != label.box()]
    own = grow(label.box(), 3)
    changed = [p for p in differing(on, off, search)
               if inside(own, *p) or not any(inside(s, *p) for s in skip)]
    check(len(changed) >= 8, f"{what}: no label {label} (only {len(changed)} pixels change with the names)")
    left, top, right, bottom = bounds(changed)
    # The glyphs start a pixel or two right of and below the corner and end within the
    # font's size below it.
    check(x <= left <= x + 3 and y <= top <= y + 3 and right < x + w and bottom <= y + FONT_PX,
          f"{what}: label {label} expected in x {x}..{x + w - 1}, y {y}..{y + FONT_PX}; its pixels "
          f"span x {left}..{right}, y {top}..{bottom}")
    # Some of it is drawn in the label's colour (white), not just darkened sky.
    full = sum(1 for p in changed if near_colour(on.at(*p), label.colour, 60))
    check(full >= 4, f"{what}: label {label} has only {full} pixels of its colour {label.colour}")


def check_disc(on, off, place, radius, others, what):
    """An object drawn round its projected point: the pixels that change when it is
    switched off centre on that point and stay within radius of it."""
    sx, sy = place.screen
    search = point_box(place.screen, radius + 10)
    skip = [point_box(p, radius + 2) for p in others]
    changed = differing(on, off, search, tolerance=16, skip=skip)
    check(len(changed) >= 4, f"{what}: nothing drawn at {place} ({len(changed)} pixels change)")
    cx = sum(p[0] for p in changed) / len(changed) + 0.5
    cy = sum(p[1] for p in changed) / len(changed) + 0.5
    left, top, right, bottom = bounds(changed)
    check(abs(cx - sx) <= 1.5 and abs(cy - sy) <= 1.5,
          f"{what}: drawing centred at ({cx:.1f}, {cy:.1f}), not at {place}")
    check(left >= sx - radius and right <= sx + radius and top >= sy - radius and bottom <= sy + radius,
          f"{what}: drawing spans x {left}..{right}, y {top}..{bottom}, beyond {radius} px of {place}")
    # The middle of the object is lit, not background.
    middle = max(max(on.at(int(sx) + dx, int(sy) + dy)) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    check(middle >= 80, f"{what}: the middle of {place} is dark ({middle})")


# ---- waiting -------------------------------------------------------------------------------------------

def wait_steady(session, window, box, differs_from=None, timeout_s=30, what="the view", agreeing=1):
    """Polls until the window's box differs from differs_from (when given) and then the next
    `agreeing` shots, 0.2 s apart, show the same pixels in it: the frames of the new state
    are on the screen."""
    def pixels(shot):
        return shot.crop(*box).pixels

    before = pixels(differs_from) if differs_from is not None else None

    def changed():
        shot = session.window_shot(window)
        return shot if pixels(shot) != before else None

    previous = poll(changed, timeout_s, 0.2, f"{what} to change")
    deadline = time.monotonic() + timeout_s
    agreed = 0
    while agreed < agreeing:
        time.sleep(0.2)
        shot = session.window_shot(window)
        agreed = agreed + 1 if pixels(shot) == pixels(previous) else 0
        if agreed == 0 and time.monotonic() > deadline:
            raise E2eFailure(f"{what} did not settle within {timeout_s} s")
        previous = shot
    return previous
