#!/usr/bin/env python3
"""End-to-end cases of the Orbelune window, one per run: run_case.py CASE --binary B --data D
(--probe P, the sky_probe program, for the sky cases).

Window-relative boxes are (x, y, width, height) in client pixels.
"""

import argparse
import math
import os
import signal
import subprocess
import sys
import tempfile
import time

import answer_cases
import sky_checks
from sky_checks import (bounds, check_disc, check_label, differing, grow, inside, near_colour,
                        point_box, probe, project, reference_places, wait_steady)
from x11_session import E2eFailure, Session, check, is_white, poll

DATE_BOX = (0, 628, 190, 20)
SIDEREAL_BOX = (200, 628, 130, 20)
SITE_BOX = (340, 628, 200, 20)
SPEED_BOX = (1075, 600, 77, 20)
SKY_BOX = (0, 0, 1152, 600)
GROUND_BUTTON_PIXEL = (816 + 1, 628 + 18)  # a corner of "地平" that its label leaves free
VIEW_BUTTON_PIXEL = (768 + 1, 628 + 18)
ORBIT_BUTTON_PIXEL = (1056 + 1, 628 + 18)
RESET_BUTTON_PIXEL = (1104 + 1, 628 + 18)


def crop(image, box):
    return image.crop(*box)


def sky_change(shot, reference):
    # The sky and the ground are dark: any difference of a few levels counts.
    return crop(shot, SKY_BOX).differing_fraction(reference, tolerance=2)


def whites(image, box):
    return image.count(box, is_white)


def button_state(image, pixel):
    """'on' (light blue), 'off' (grey) or 'reset' (orange) from one pixel of a button."""
    r, g, b = image.at(*pixel)
    if b > r + 30:
        return "on"
    if r > b + 30:
        return "reset"
    return "off"


def wait_first_frame(session, window):
    # The speed label is drawn in every frame; its white pixels mean a frame was presented.
    return poll(lambda: (lambda shot: shot if whites(shot, SPEED_BOX) > 20 else None)(
        session.window_shot(window)), 60, 0.2, "the first frame")


def start(session):
    session.start_server()
    session.start_program()
    window = session.wait_window("Orbelune")
    return window, wait_first_frame(session, window)


def status_line_boxes(shot):
    for name, box in (("date", DATE_BOX), ("sidereal time", SIDEREAL_BOX), ("site", SITE_BOX)):
        # Text starts at the left edge of its box and stays within the rows of its line.
        x, y, _, h = box
        check(whites(shot, (x, y, 40, h)) >= 20, f"no {name} text at ({x}, {y})")
        check(whites(shot, (x, y - 20, 40, 20)) == 0, f"{name} text reaches above row {y}")
    # The speed label is right-aligned in its seven columns: "    1倍速" at real time.
    x, y, w, h = SPEED_BOX
    check(whites(shot, (x, y, 32, h)) == 0, "the speed label is not right-aligned")
    check(whites(shot, (x + 32, y, w - 32, h)) >= 20, f"no speed text at ({x}, {y})")
    # (Only 8 rows: labels of the sky drawn near the horizon may reach lower down.)
    check(whites(shot, (x, y - 8, w, 8)) == 0, f"speed text reaches above row {y}")
    check(whites(shot, (620, 628, 140, 20)) == 0, "text in the gap between the site and the toolbar")
    check(whites(shot, (700, 600, 370, 20)) == 0, "text left of the speed label")


# ---- cases --------------------------------------------------------------------------------------

def case_window_and_status_line(args):
    shots = {}
    for label, wall_clock in (("pinned", "@2026-12-13 21:00:00"), ("again", "@2026-12-13 21:00:00"),
                              ("later", "@2031-05-02 08:07:00")):
        session = Session(args.binary, args.data, args.artifacts, f"window_and_status_line-{label}")
        try:
            session.start_server()
            session.env["FAKETIME"] = wall_clock
            session.start_program()
            window = session.wait_window("Orbelune")
            _, _, _, width, height = window
            check((width, height) == (1152, 648), f"client size {width}x{height}, not 1152x648")
            info = session.x("xwininfo", "-id", window[0])
            check('"Orbelune"' in info, "the window is not titled Orbelune")
            wait_first_frame(session, window)
            shots[label] = session.window_shot(window, "status-line")
            status_line_boxes(shots[label])
            check(button_state(shots[label], VIEW_BUTTON_PIXEL) == "on", "見上 is not on")
            check(button_state(shots[label], GROUND_BUTTON_PIXEL) == "on", "地平 is not on")
            check(button_state(shots[label], ORBIT_BUTTON_PIXEL) == "off", "軌道 is not off")
            check(button_state(shots[label], RESET_BUTTON_PIXEL) == "reset", "no reset button")
        finally:
            session.cleanup()
    # The same wall clock draws the same texts; another date and time changes the date and
    # the sidereal time but neither the site nor the speed.
    pinned, again, later = shots["pinned"], shots["again"], shots["later"]
    for name, box in (("date", DATE_BOX), ("sidereal", SIDEREAL_BOX), ("site", SITE_BOX),
                      ("speed", SPEED_BOX)):
        check(crop(pinned, box).differing_fraction(crop(again, box)) == 0, f"{name} text not steady")
    check(crop(pinned, DATE_BOX).differing_fraction(crop(later, DATE_BOX)) > 0.01,
          "the date text did not follow the wall clock")
    check(crop(pinned, SIDEREAL_BOX).differing_fraction(crop(later, SIDEREAL_BOX)) > 0.01,
          "the sidereal time did not follow the wall clock")
    check(crop(pinned, SITE_BOX).differing_fraction(crop(later, SITE_BOX)) == 0, "the site text moved")
    check(crop(pinned, SPEED_BOX).differing_fraction(crop(later, SPEED_BOX)) == 0, "the speed text moved")


def case_view_keys_wheel_and_toolbar(args):
    session = Session(args.binary, args.data, args.artifacts, "view_keys_wheel_and_toolbar")
    try:
        window, first = start(session)
        wid = window[0]
        session.focus(wid)
        # The figures appear from the second frame on, once the stars have been drawn once:
        # the ground view to come back to is the settled one.
        first = wait_steady(session, window, SKY_BOX, what="the first frames", agreeing=2)
        ground_sky = crop(first, SKY_BOX)

        session.hold_key("F2")
        poll(lambda: sky_change(session.window_shot(window), ground_sky) > 0.05,
             20, 0.2, "F2 to change the view")
        check(button_state(session.window_shot(window, "space-view"), VIEW_BUTTON_PIXEL) == "off",
              "見上 still on in the space view")
        session.hold_key("F1")
        poll(lambda: sky_change(session.window_shot(window), ground_sky) < 0.005,
             20, 0.2, "F1 to bring the ground view back")
        check(button_state(session.window_shot(window, "ground-view-again"), VIEW_BUTTON_PIXEL) == "on",
              "見上 not on again in the ground view")

        speed_real_time = crop(first, SPEED_BOX)
        session.x("xdotool", "mousemove", "--window", wid, "576", "300")
        session.x("xdotool", "click", "4")  # one notch away from the user
        poll(lambda: crop(session.window_shot(window), SPEED_BOX).differing_fraction(speed_real_time) > 0.02,
             20, 0.2, "a wheel notch to change the speed label")
        session.window_shot(window, "speed-40")
        session.x("xdotool", "click", "5")
        poll(lambda: crop(session.window_shot(window), SPEED_BOX).differing_fraction(speed_real_time) == 0,
             20, 0.2, "the speed label to come back to real time")

        # A short press on "地平": held for a few frames but under the 200 ms repeat.
        session.x("xdotool", "mousemove", "--window", wid, "840", "640")
        shot = None
        for _ in range(3):
            session.x("xdotool", "mousedown", "1")
            time.sleep(0.12)
            session.x("xdotool", "mouseup", "1")
            try:
                shot = poll(lambda: (lambda s: s if button_state(s, GROUND_BUTTON_PIXEL) == "off" else None)(
                    session.window_shot(window)), 5, 0.2, "地平 to show off")
                break
            except E2eFailure:
                continue
        check(shot is not None, "a click on 地平 did not change its image")
        session.window_shot(window, "ground-off")
        check(button_state(shot, VIEW_BUTTON_PIXEL) == "on", "見上 changed with 地平")
        check(sky_change(shot, ground_sky) > 0.02, "the ground is still drawn")
        check(session.running(), "the program ended")
    finally:
        session.cleanup()


def case_escape_ends_with_zero(args):
    session = Session(args.binary, args.data, args.artifacts, "escape_ends_with_zero")
    try:
        window, _ = start(session)
        session.focus(window[0])
        session.hold_key("Escape")
        status = session.wait_exit()
        check(status == 0, f"Escape ended with status {status}")
    finally:
        session.cleanup()


def case_window_close_ends_with_zero(args):
    session = Session(args.binary, args.data, args.artifacts, "window_close_ends_with_zero")
    try:
        window, _ = start(session)
        session.close_window(window[0])
        status = session.wait_exit()
        check(status == 0, f"closing the window ended with status {status}")
    finally:
        session.cleanup()


def fault_case(args, name, missing, expected_status, site_text=None, fifos=()):
    session = Session(args.binary, args.data, args.artifacts, name, remove=missing)
    try:
        if site_text is not None:
            with open(os.path.join(session.workdir, "location.txt"), "w") as site:
                site.write(site_text)
        # A FIFO in a data file's place, with no writer: it would block its open for ever.
        for item in fifos:
            os.remove(os.path.join(session.workdir, item))
            os.mkfifo(os.path.join(session.workdir, item))
        session.start_server()
        session.start_program()
        dialog = session.wait_window_settled("警告")
        # The dialog comes while the main window is still open, and the program waits.
        main_window = session.windows().get("Orbelune")
        check(main_window is not None, "the main window is not open while the warning shows")
        check("IsViewable" in session.x("xwininfo", "-id", main_window[0]),
              "the main window is not shown while the warning shows")
        shot = session.screenshot("warning")
        # No frame has been drawn, and the window shows its background, the sky's dark grey,
        # not what the screen held there before (here the server's black root window).
        _, mx, my, mw, mh = main_window
        _, dx, dy, dw, dh = dialog
        wrong = [(x, y, shot.at(x, y)) for y in range(my, my + mh, 8) for x in range(mx, mx + mw, 8)
                 if not (dx <= x < dx + dw and dy <= y < dy + dh) and shot.at(x, y) != (3, 3, 3)]
        check(not wrong, f"{len(wrong)} sampled pixels of the undrawn main window are not its "
                         f"background (3, 3, 3), such as {wrong[:3]}")
        time.sleep(0.5)
        check(session.running(), "the program did not wait for the warning to be closed")
        # OK is the dialog's default button for Return.
        session.focus(dialog[0])
        session.x("xdotool", "key", "--window", dialog[0], "Return")
        try:
            status = session.wait_exit(10)
        except E2eFailure:
            print("Return did not close the warning; clicking OK")
            _, ax, ay, w, h = dialog
            session.x("xdotool", "mousemove", str(ax + w // 2), str(ay + h - 20), "click", "1")
            status = session.wait_exit(20)
        check(status == expected_status, f"status {status}, not {expected_status}")
    finally:
        session.cleanup()


def case_site_off_the_earth(args):
    """A latitude of 95 is no place on the Earth: the site file's warning and status 1."""
    fault_case(args, "site_off_the_earth", [], 1, site_text="95,139.767\n")


def case_present_in_any_time_zone(args):
    """The same instant, written as each zone's own wall-clock time, shows the same clock and
    the same sky whatever TZ the computer is set to: 2026-12-13 12:00 UT is 21:00 in Tokyo."""
    shots = {}
    for tz, wall_clock in (("Asia/Tokyo", "@2026-12-13 21:00:00"), ("UTC", "@2026-12-13 12:00:00"),
                           ("America/New_York", "@2026-12-13 07:00:00")):
        label = tz.replace("/", "-")
        session = Session(args.binary, args.data, args.artifacts, f"present_in_any_time_zone-{label}")
        try:
            session.start_server()
            session.env["TZ"] = tz
            session.env["FAKETIME"] = wall_clock
            session.start_program()
            window = session.wait_window("Orbelune")
            wait_first_frame(session, window)
            shots[tz] = wait_steady(session, window, (0, 0, 1152, 648), what="the first frames", agreeing=2)
            session.window_shot(window, "sky")
        finally:
            session.cleanup()
    tokyo = shots["Asia/Tokyo"]
    for tz in ("UTC", "America/New_York"):
        for name, box in (("date", DATE_BOX), ("sidereal time", SIDEREAL_BOX), ("sky", SKY_BOX)):
            fraction = crop(shots[tz], box).differing_fraction(crop(tokyo, box))
            check(fraction == 0, f"under TZ={tz} {100 * fraction:.2f} % of the {name} differs from Tokyo's")


def case_no_display_ends_at_once(args):
    """With DISPLAY naming an X server nobody serves, the program ends at once with status 255
    and one line that says no window could be opened, instead of running unseen."""
    session = Session(args.binary, args.data, args.artifacts, "no_display_ends_at_once")
    try:
        number = next(n for n in range(190, 290) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        env = dict(os.environ, DISPLAY=f":{number}", LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("SDL_VIDEODRIVER", None)
        started = time.monotonic()
        try:
            result = subprocess.run([args.binary], cwd=session.workdir, env=env, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            raise E2eFailure("the program still ran 10 s after it found no display")
        elapsed = time.monotonic() - started
        lines = result.stderr.decode(errors="replace").strip().splitlines()
        check(result.returncode == 255, f"status {result.returncode}, not 255")
        check(elapsed < 5, f"the program took {elapsed:.1f} s to give up")
        check(len(lines) == 1 and "no window could be opened" in lines[0],
              f"standard error is not one line saying no window could be opened: {lines}")
        print(f"ended in {elapsed:.2f} s: {lines[0]}")
    finally:
        session.cleanup()


# ---- the sky ------------------------------------------------------------------------------------
# A known evening: 2026-01-04 20:00 in Tokyo. Facing east (keypad 6) the Moon, a day after
# full, stands 27 degrees up with Jupiter 8 degrees above it among the stars of Gemini,
# Orion is high in the south-east and Sirius 18 degrees up; all of them are inside the ground
# view, and from the east side of the sphere (F2, keypad 4) in the space view.
EVENING_WALL_CLOCK = "@2026-01-04 20:00:00"
EVENING_LOCAL_TIME = "2026-01-04T20:00:00"
GROUND_EAST_KEYS = ("KP6",)
SPACE_EAST_KEYS = ("KP6", "F2", "KP4")
MOON, JUPITER, SIRIUS = "月", "木星", "シリウス"
# Half the width of the drawn Moon and Jupiter, with a pixel or two of edge smoothing.
BODY_RADII = {MOON: 10, JUPITER: 5}

STAR_COUNT_BOX = (0, 0, 110, 17)
NAMES_BUTTON, ORBIT_BUTTON = 5, 6
INSET_BOX = (852, 0, 300, 300)
INSET_OUTLINE = (0, 160, 200)
SUN_IMAGE_BOX = (995, 142, 15, 15)
# The map's images: their size and a test that tells their pixels from the black, the grey
# orbit circles and each other.
MAP_IMAGES = {"asset/sun.png": (15, lambda rgb: rgb[0] > rgb[2] + 60),
              "asset/planet.png": (7, lambda rgb: rgb[0] > rgb[2] + 40),
              "asset/earth.png": (7, lambda rgb: rgb[2] > rgb[0] + 60),
              "asset/moon.png": (7, lambda rgb: min(rgb) >= 150)}


def toolbar_pixel(button):
    return (768 + 48 * button + 1, 628 + 18)


def press_toolbar(session, window, button, want):
    """Presses a toolbar button until it shows `want` ('on' or 'off') and keeps showing it.
    A press is held for a few frames but well under the 200 ms after which a held button
    acts again; a press the program missed, or one that lasted long enough to act twice, is
    seen on the button and made again."""
    wid = window[0]
    pixel = toolbar_pixel(button)
    session.x("xdotool", "mousemove", "--window", wid, str(768 + 48 * button + 24), "640")

    def showing():
        shot = session.window_shot(window)
        return shot if button_state(shot, pixel) == want else None

    for _ in range(5):
        if not showing():
            session.x("xdotool", "mousedown", "1")
            time.sleep(0.05)
            session.x("xdotool", "mouseup", "1")
            try:
                poll(showing, 3, 0.1, f"toolbar button {button} to show {want}")
            except E2eFailure:
                continue
        time.sleep(0.3)
        shot = showing()
        if shot:
            return shot
    raise E2eFailure(f"five presses on toolbar button {button} did not turn it {want}")


def press_keys(session, *keys):
    for key in keys:
        session.hold_key(key)


def start_evening(session, wall_clock=EVENING_WALL_CLOCK):
    """Starts the program at the evening (or another wall clock); returns the window, the
    first frame and the sky as the following frames draw it: the figures appear from the
    second frame on, as they read the places the stars were drawn at in the frame before."""
    session.start_server()
    session.env["FAKETIME"] = wall_clock
    session.start_program()
    window = session.wait_window("Orbelune")
    first = wait_first_frame(session, window)
    session.focus(window[0])
    steady = wait_steady(session, window, SKY_BOX, what="the first frames", agreeing=2)
    return window, first, steady


def check_same_minute(first, shot):
    # The clock steps a simulated minute after a real one: every comparison of the case must
    # fall within the first minute, or stars and bodies would have moved between the shots.
    check(crop(first, DATE_BOX).differing_fraction(crop(shot, DATE_BOX)) == 0,
          "the clock stepped to the next minute before the checks were done; the case took "
          "over a minute")


def in_view(sky, name, kind):
    place = (sky.bodies if kind == "body" else sky.stars)[name]
    x, y = place.screen
    check(not place.outside and place.altitude > 0 and 0 <= x < 1152 and 0 <= y < 600,
          f"{place} is not in view at {EVENING_LOCAL_TIME}; the chosen evening no longer fits")
    return place


def save_screenshot(session, image, name):
    # Kept with the artefacts of the case; docs/ holds a copy for the README.
    image.save_png(f"{session.artifacts}/{name}.png")


# What the case looks for, as the reference names it and as the program labels it.
EVENING_OBJECTS = (("moon", MOON, "body"), ("jupiter", JUPITER, "body"), ("hip:32349", SIRIUS, "star"))
PITCH_24 = math.radians(24)
EVENING_VIEWS = (("ground view", GROUND_EAST_KEYS, (sky_checks.GROUND_VIEW, 0.0, PITCH_24)),
                 ("space view", SPACE_EAST_KEYS, (sky_checks.SPACE_VIEW, math.pi / 2, PITCH_24)))


def expected_places(args, workdir, reference, keys, camera, view):
    """Where the evening's objects and their labels belong in one view, from the reference
    places and an independent projection, after checking that the program's own frame (the
    probe) puts them there too. Returns the probe's sky and {name: (place, label)}."""
    sky = probe(args.probe, workdir, EVENING_LOCAL_TIME, keys)
    check(sky.camera[0] == camera[0] and all(abs(a - b) < 1e-5 for a, b in zip(sky.camera[1:], camera[1:])),
          f"{view}: the keys {keys} leave the camera at {sky.camera}, not {camera}")
    found = {}
    for reference_name, name, kind in EVENING_OBJECTS:
        azimuth, altitude = reference[reference_name]
        point = project(azimuth, altitude, *camera)
        check(point is not None and altitude > 0 and 0 <= point[0] < 1152 and 0 <= point[1] < 600,
              f"{view}: {name} (azimuth {azimuth:.2f}, altitude {altitude:.2f}) is not in view at "
              f"{EVENING_LOCAL_TIME}; the chosen evening no longer fits")
        drawn = in_view(sky, name, kind)
        check(abs(drawn.azimuth - azimuth) < 1e-4 and abs(drawn.altitude - altitude) < 1e-4,
              f"the program has {drawn}, the reference azimuth {azimuth:.6f}, altitude {altitude:.6f}")
        check(math.dist(drawn.screen, point) < 0.5,
              f"{view}: the program projects {drawn}, expected at ({point[0]:.1f}, {point[1]:.1f})")
        offset = sky_checks.BODY_LABEL_OFFSET if kind == "body" else sky_checks.STAR_LABEL_OFFSET
        corner = sky_checks.label_corner(point, offset)
        drawn_label = sky.text(name)
        check(abs(drawn_label.x - corner[0]) <= 1 and abs(drawn_label.y - corner[1]) <= 1,
              f"{view}: the program draws the label {drawn_label}, expected at {corner} = its object "
              f"({point[0]:.1f}, {point[1]:.1f}) + {offset}")
        place = sky_checks.Place(name, azimuth, altitude, point, drawn.depth, False)
        found[name] = (place, sky_checks.Text(corner[0], corner[1], sky_checks.WHITE, name))
    return sky, found


def case_sky_bodies_and_names(args):
    session = Session(args.binary, args.data, args.artifacts, "sky_bodies_and_names")
    try:
        reference = reference_places(session.workdir, EVENING_LOCAL_TIME, (32349,))
        expected = {view: expected_places(args, session.workdir, reference, keys, camera, view)
                    for view, keys, camera in EVENING_VIEWS}

        window, first, north = start_evening(session)
        press_keys(session, "KP_6")
        ground = wait_steady(session, window, SKY_BOX, north, what="the view after keypad 6 (east)")
        session.window_shot(window, "ground-east")
        save_screenshot(session, ground, "screenshot-ground")
        press_keys(session, "F2", "KP_4")
        space = wait_steady(session, window, SKY_BOX, ground,
                            what="the view after F2 and keypad 4 (space view from the east)")
        session.window_shot(window, "space-east")
        save_screenshot(session, space, "screenshot-space")

        # Labels: what changes when the names are switched off, in both views.
        press_toolbar(session, window, NAMES_BUTTON, "off")
        space_unnamed = wait_steady(session, window, SKY_BOX, space, what="the sky after 名称 off")
        press_keys(session, "F1", "KP_6")
        ground_unnamed = wait_steady(session, window, SKY_BOX, space_unnamed,
                                     what="the view after F1 and keypad 6 (east)")
        session.window_shot(window, "ground-east-unnamed")
        for view, named, unnamed in (("space view", space, space_unnamed),
                                     ("ground view", ground, ground_unnamed)):
            sky, places = expected[view]
            for name, (place, label) in places.items():
                check_label(named, unnamed, label, sky.label_boxes(), f"{view}, {name}")
                print(f"{view}: label {label} found")

        # Bodies: what changes when the planets layer is switched off, names already off.
        press_keys(session, "F8")
        ground_bare = wait_steady(session, window, SKY_BOX, ground_unnamed, what="the sky after F8")
        session.window_shot(window, "ground-east-no-bodies")
        _, places = expected["ground view"]
        bodies = {name: places[name][0] for name in (MOON, JUPITER)}
        for name, place in bodies.items():
            others = [p.screen for n, p in bodies.items() if n != name]
            check_disc(ground_unnamed, ground_bare, place, BODY_RADII[name], others, f"ground view, {name}")
            print(f"ground view: {place} drawn")

        # The star itself: the brightest pixel near its projected point sits on it.
        sirius = places[SIRIUS][0]
        sx, sy = sirius.screen
        around = [(x, y) for y in range(int(sy) - 6, int(sy) + 7) for x in range(int(sx) - 6, int(sx) + 7)]
        bx, by = max(around, key=lambda p: sum(ground_bare.at(*p)))
        check(min(ground_bare.at(bx, by)) >= 150 and abs(bx + 0.5 - sx) <= 1.5 and abs(by + 0.5 - sy) <= 1.5,
              f"{sirius}: brightest pixel near it is {ground_bare.at(bx, by)} at ({bx}, {by})")
        print(f"ground view: {sirius} drawn")
        check_same_minute(first, ground_bare)
    finally:
        session.cleanup()


def count_digits_read_20000(shots):
    """The star count reads "恒星数 20000": the five glyphs after its gap are the status
    line's own "2" and "0" (the date begins with the year 2026), pixel for pixel."""
    def ink_columns(image, box, keep):
        x0, y0, w, h = box
        ink = [[keep(x, y) for x in range(x0, x0 + w)] for y in range(y0, y0 + h)]
        segments, current = [], None
        for c in range(w):
            if any(row[c] for row in ink):
                current = current if current is not None else c
            elif current is not None:
                segments.append((current, c))
                current = None
        if current is not None:
            segments.append((current, w))
        return [(a, b, tuple(tuple(row[a:b]) for row in ink)) for a, b in segments]

    def inked(image, x, y):
        return min(image.at(x, y)) >= 140

    # Stars may lie under the count: only pixels inked in every shot are the text's.
    count = ink_columns(shots[0], STAR_COUNT_BOX, lambda x, y: all(inked(s, x, y) for s in shots))
    date = ink_columns(shots[0], DATE_BOX, lambda x, y: inked(shots[0], x, y))
    check(len(date) >= 4, f"the date text has only {len(date)} glyphs")
    two, zero = date[0][2], date[1][2]

    def mismatches(a, b):
        if len(a[0]) != len(b[0]):
            return 1000
        return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb)

    check(mismatches(two, date[2][2]) <= 2, "the date's two glyphs '2' differ; cannot read the digits")
    check(mismatches(two, zero) >= 8, "the date's '2' and '0' look alike; cannot read the digits")
    check(len(count) >= 6, f"the star count text has only {len(count)} glyphs")
    digits = count[-5:]
    check(digits[0][0] - count[-6][1] >= 4, "no gap between the label and the star count digits")
    read = "".join("2" if mismatches(d[2], two) <= 2 else "0" if mismatches(d[2], zero) <= 2 else "?"
                   for d in digits)
    check(read == "20000", f"the star count reads '{read}', not 20000 ('?': a glyph that is neither the "
                           f"date's '2' nor its '0', or not on the same rows of its line)")
    check(count[0][0] <= 3, f"the star count text starts at x {count[0][0]}, not at the left edge")


# The first-quarter Moon of 2026-12-17 21:00 in Tokyo: 34 degrees up in the west-south-west,
# half lit, in the ground view facing west (keypad 4).
QUARTER_WALL_CLOCK = "@2026-12-17 21:00:00"
QUARTER_LOCAL_TIME = "2026-12-17T21:00:00"
MOON_RADIUS_PX = 10


def case_moon_phase_in_the_window(args):
    session = Session(args.binary, args.data, args.artifacts, "moon_phase_in_the_window")
    try:
        sky = probe(args.probe, session.workdir, QUARTER_LOCAL_TIME, ("KP4",))
        moon = in_view(sky, MOON, "body")
        window, _, north = start_evening(session, QUARTER_WALL_CLOCK)
        press_keys(session, "KP_4")
        west = wait_steady(session, window, SKY_BOX, north, what="the view after keypad 4 (west)")
        session.window_shot(window, "ground-west")
        sx, sy = moon.screen
        disc = [(x, y) for y in range(int(sy) - MOON_RADIUS_PX, int(sy) + MOON_RADIUS_PX + 1)
                for x in range(int(sx) - MOON_RADIUS_PX, int(sx) + MOON_RADIUS_PX + 1)
                if math.dist((x + 0.5, y + 0.5), moon.screen) <= MOON_RADIUS_PX - 2]
        lit = [p for p in disc if max(west.at(*p)) >= 35]
        night = [p for p in disc if 8 <= max(west.at(*p)) < 35]
        print(f"the Moon at ({sx:.1f}, {sy:.1f}): {len(lit)} of {len(disc)} pixels lit, {len(night)} on the night side")
        # A quarter: part of the disc lit, the rest a dim night side, not a hole in the sky.
        check(0.3 * len(disc) <= len(lit) <= 0.7 * len(disc), f"{len(lit)} of {len(disc)} pixels of the quarter Moon are lit")
        check(len(night) >= 0.3 * len(disc), f"the Moon's night side is not a dim disc ({len(night)} pixels)")
        # The lit half faces the Sun, below the horizon in the west-south-west: below the Moon.
        cy = sum(p[1] for p in lit) / len(lit) + 0.5
        check(cy > sy + 2, f"the lit part centres at row {cy:.1f}, not below the Moon's centre {sy:.1f}")
        crop_box = (int(sx) - 180, int(sy) - 110, 360, 220)
        save_screenshot(session, crop(west, crop_box), "screenshot-moon-quarter")
    finally:
        session.cleanup()


def case_sky_star_count_and_layers(args):
    session = Session(args.binary, args.data, args.artifacts, "sky_star_count_and_layers")
    try:
        sky = probe(args.probe, session.workdir, EVENING_LOCAL_TIME, GROUND_EAST_KEYS)
        window, first, north = start_evening(session)
        press_keys(session, "KP_6")
        base = wait_steady(session, window, SKY_BOX, north, what="the view after keypad 6 (east)")
        session.window_shot(window, "all-layers")
        count_digits_read_20000([base, north])
        print("star count reads 恒星数 20000")

        bodies = [in_view(sky, name, "body") for name in (MOON, JUPITER)]
        body_boxes = [point_box(b.screen, BODY_RADII[b.name]) for b in bodies]
        body_labels = [sky.text(b.name).box() for b in bodies]
        stars = [in_view(sky, SIRIUS, "star")] + [p for n, p in sky.stars.items()
                                                   if n != SIRIUS and not p.outside and p.altitude > 0
                                                   and 0 <= p.screen[0] < 1152 and 0 <= p.screen[1] < 600]
        star_points = [point_box(p.screen, 1) for p in stars]
        star_labels = [sky.text(p.name).box() for p in stars]
        figure_names = [t.box() for t in sky.texts if t.colour == sky_checks.FIGURE_NAME_BLUE]
        # The middles of figure lines that lie wholly on the sky part of the window and away
        # from every label and body.
        crowded = [grow(b, 3) for b in sky.label_boxes() + body_boxes]
        line_points = []
        for line in sky.lines:
            (x1, y1, d1), (x2, y2, d2) = line
            mx, my = (x1 + x2) / 2, (y1 + y2) / 2
            if (all(0 <= d <= 1 for d in (d1, d2)) and all(10 <= v[0] < 1142 and 20 <= v[1] < 520
                                                           for v in ((x1, y1), (x2, y2)))
                    and (x2 - x1) ** 2 + (y2 - y1) ** 2 > 40 ** 2
                    and not any(inside(b, mx, my) for b in crowded)):
                line_points.append(point_box((mx, my), 1))
        check(figure_names and len(line_points) >= 5 and len(stars) >= 3,
              f"too little in view to check: {len(figure_names)} figure names, {len(line_points)} lines, "
              f"{len(stars)} named stars")

        # Each key, the screen it must lead to; F6 takes the figures along and F5 brings
        # back only the stars.
        steps = (("F12", "no figures"), ("F11", "all layers"), ("F8", "no bodies"), ("F7", "all layers"),
                 ("F6", "no stars"), ("F5", "no figures"), ("F11", "all layers"))
        screens = {"all layers": base}
        shot = base
        for key, screen in steps:
            press_keys(session, key)
            shot = wait_steady(session, window, SKY_BOX, shot, what=f"the sky after {key}")
            session.window_shot(window, f"{key}-{screen.replace(' ', '-')}")
            if screen in screens:
                fraction = crop(shot, SKY_BOX).differing_fraction(crop(screens[screen], SKY_BOX), 2)
                check(fraction == 0, f"after {key} the sky differs from the earlier '{screen}' "
                                     f"screen in {100 * fraction:.2f} % of its pixels")
            screens.setdefault(screen, shot)
            print(f"{key}: {screen}")
        check_same_minute(first, shot)

        # Each layer's own pixels: those that change when it alone goes.
        own = {"figures": differing(base, screens["no figures"], SKY_BOX),
               "bodies": differing(base, screens["no bodies"], SKY_BOX),
               "stars": differing(screens["no figures"], screens["no stars"], SKY_BOX)}

        def gone(after, boxes, what, colour=None):
            for box in boxes:
                check(differing(base, after, box), f"{what} at {box} still drawn")
                if colour is not None:
                    x0, y0, w, h = box
                    left = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                               if 0 <= x < 1152 and 0 <= y < 648 and near_colour(after.at(x, y), colour, 40))
                    check(left == 0, f"{what} at {box}: {left} pixels of its colour {colour} left")

        def kept(after, layer, what):
            # Edges smoothed against a layer that went may change; the layer itself stays.
            moved = sum(1 for p in own[layer] if not near_colour(after.at(*p), base.at(*p), 24))
            check(moved <= 0.05 * len(own[layer]),
                  f"{what}: {moved} of the {len(own[layer])} pixels of the {layer} changed")

        no_figures, no_bodies, no_stars = screens["no figures"], screens["no bodies"], screens["no stars"]
        gone(no_figures, figure_names, "F12: figure name", sky_checks.FIGURE_NAME_BLUE)
        gone(no_figures, line_points, "F12: figure line")
        kept(no_figures, "bodies", "F12")
        kept(no_figures, "stars", "F12")
        gone(no_bodies, body_boxes, "F8: body")
        gone(no_bodies, body_labels, "F8: body label", sky_checks.WHITE)
        kept(no_bodies, "figures", "F8")
        kept(no_bodies, "stars", "F8")
        gone(no_stars, star_points, "F6: star")
        gone(no_stars, star_labels + [STAR_COUNT_BOX], "F6: star label or count", sky_checks.WHITE)
        gone(no_stars, figure_names, "F6: figure name", sky_checks.FIGURE_NAME_BLUE)
        gone(no_stars, line_points, "F6: figure line")
        kept(no_stars, "bodies", "F6")
    finally:
        session.cleanup()


def case_sky_inset_map(args):
    session = Session(args.binary, args.data, args.artifacts, "sky_inset_map")
    try:
        orbit_click = (768 + 48 * ORBIT_BUTTON + 24, 640)
        sky = probe(args.probe, session.workdir, EVENING_LOCAL_TIME, (orbit_click,))
        map_images = [(x, y, path) for x, y, path in sky.images if y < 600]
        nine_and_earth = sorted(["asset/sun.png", "asset/earth.png", "asset/moon.png"] +
                                7 * ["asset/planet.png"])
        check(sorted(path for _, _, path in map_images) == nine_and_earth,
              f"the probe's map does not have the Sun, the Earth, the Moon and seven planets: {map_images}")
        check(any(path == "asset/sun.png" and (x, y) == SUN_IMAGE_BOX[:2] for x, y, path in map_images),
              f"the probe's map has no Sun image at {SUN_IMAGE_BOX[:2]}: {map_images}")

        window, first, sky_only = start_evening(session)
        press_toolbar(session, window, ORBIT_BUTTON, "on")
        shown = wait_steady(session, window, SKY_BOX, sky_only, what="the window after 軌道 on")
        session.window_shot(window, "map")

        # The outline runs along the map's outermost pixels and not one pixel beyond them.
        x0, y0, w, h = INSET_BOX
        border = ([(x, y0) for x in range(x0, x0 + w)] + [(x, y0 + h - 1) for x in range(x0, x0 + w)] +
                  [(x0, y) for y in range(y0, y0 + h)] + [(x0 + w - 1, y) for y in range(y0, y0 + h)])
        off_border = [p for p in border if not near_colour(shown.at(*p), INSET_OUTLINE, 12)]
        check(not off_border, f"{len(off_border)} of the map's {len(border)} border pixels are not its "
                              f"outline colour {INSET_OUTLINE}, e.g. {off_border[0] if off_border else ''} "
                              f"is {shown.at(*off_border[0]) if off_border else ''}")
        outside = [(x0 - 1, y) for y in range(y0, y0 + h)] + [(x, y0 + h) for x in range(x0, x0 + w)]
        outlined = [p for p in outside if near_colour(shown.at(*p), INSET_OUTLINE, 12)]
        check(len(outlined) <= 3, f"{len(outlined)} pixels just outside the map have its outline colour")
        ring = ([(x0 + 1, y) for y in range(y0 + 1, y0 + h - 1)] +
                [(x, y0 + h - 2) for x in range(x0 + 1, x0 + w - 1)])
        check(all(max(shown.at(*p)) <= 8 for p in ring), "the map's inside next to the outline is not black")
        interior = shown.count((x0 + 1, y0 + 1, w - 2, h - 2), lambda rgb: max(rgb) <= 8)
        check(interior >= 0.8 * (w - 2) * (h - 2), f"the map is not drawn on black ({interior} black pixels)")

        # The images of the map where the program puts them, told apart by their colours: the
        # Sun's exactly on its box, the others centred on theirs.
        boxes = [(int(x), int(y), MAP_IMAGES[path][0], MAP_IMAGES[path][0]) for x, y, path in map_images]
        for (x, y, path), box in zip(map_images, boxes):
            size, looks = MAP_IMAGES[path]
            search = grow(box, 3)
            skip = [grow(b, 1) for b in boxes if b != box]
            pixels = [(px, py) for py in range(search[1], search[1] + search[3])
                      for px in range(search[0], search[0] + search[2])
                      if looks(shown.at(px, py))
                      and (inside(box, px, py) or not any(inside(b, px, py) for b in skip))]
            check(len(pixels) >= size * size // 2,
                  f"{path} at ({x:.1f}, {y:.1f}): only {len(pixels)} pixels of it")
            cx = sum(p[0] for p in pixels) / len(pixels) + 0.5 - size / 2
            cy = sum(p[1] for p in pixels) / len(pixels) + 0.5 - size / 2
            check(abs(cx - x) <= 0.75 and abs(cy - y) <= 0.75,
                  f"{path} drawn with its corner at ({cx:.1f}, {cy:.1f}), not at ({x:.1f}, {y:.1f})")
            if path == "asset/sun.png":
                sx, sy, sw, sh = SUN_IMAGE_BOX
                check(bounds(pixels) == (sx, sy, sx + sw - 1, sy + sh - 1),
                      f"the Sun's image covers x {bounds(pixels)[0]}..{bounds(pixels)[2]}, "
                      f"y {bounds(pixels)[1]}..{bounds(pixels)[3]}, not its box {SUN_IMAGE_BOX}")

        # A second press hides the map and gives the sky back as it was.
        press_toolbar(session, window, ORBIT_BUTTON, "off")
        hidden = wait_steady(session, window, SKY_BOX, shown, what="the window after 軌道 off")
        fraction = crop(hidden, SKY_BOX).differing_fraction(crop(sky_only, SKY_BOX), 2)
        check(fraction == 0, f"with the map hidden again {100 * fraction:.2f} % of the sky differs")
        check_same_minute(first, hidden)
    finally:
        session.cleanup()


# ---- the installed program (--binary is PREFIX/bin/orbelune) ------------------------------------
GREENWICH_SITE = "51.48,0.0"
FIRST_QUARTER_TIME = "2026-12-17T21:00"
FIRST_QUARTER_WALL_CLOCK = "@2026-12-17 21:00:00"
STATUS_BOXES = (("date", DATE_BOX), ("sidereal time", SIDEREAL_BOX), ("site", SITE_BOX))


def settled_window(session, args=()):
    """Starts the program on the session's server, which is already running."""
    session.start_program(args)
    window = session.wait_window("Orbelune")
    wait_first_frame(session, window)
    # The figures appear from the second frame on; the settled sky is the one to compare.
    return window, wait_steady(session, window, SKY_BOX, what="the first frames", agreeing=2)


def check_same_sky(shot, reference, what):
    for name, box in STATUS_BOXES:
        check(crop(shot, box).differing_fraction(crop(reference, box)) == 0, f"{what}: the {name} text differs")
    fraction = crop(shot, SKY_BOX).differing_fraction(crop(reference, SKY_BOX), 2)
    check(fraction < 0.001, f"{what}: {100 * fraction:.2f} % of the sky differs")


def case_installed_from_empty_dir(args):
    """Started from an empty folder (from the menu, or from any folder in a terminal), the
    installed planetarium opens its window on the installed data: the same sky as in a
    working directory that holds the data."""
    shots = {}
    for label, copy_data in (("in-the-data", True), ("empty-dir", False)):
        session = Session(args.binary, args.data, args.artifacts, f"installed_from_empty_dir-{label}",
                          copy_data=copy_data)
        try:
            session.start_server()
            window, shots[label] = settled_window(session)
            session.window_shot(window, "sky")
            status_line_boxes(shots[label])
            if not copy_data:
                check(os.listdir(session.workdir) == [], "the program wrote into its working directory")
        finally:
            session.cleanup()
    bright = shots["empty-dir"].count(SKY_BOX, lambda rgb: min(rgb) >= 150)
    check(bright >= 200, f"only {bright} bright pixels in the sky: the stars are not drawn")
    check_same_sky(shots["empty-dir"], shots["in-the-data"], "from an empty folder")


def case_installed_site_and_time(args):
    """--site and --time start the installed planetarium at Greenwich on the evening of the
    first quarter Moon: the status line and the sky are those of a run whose site file says
    Greenwich and whose wall clock says that evening. The reset button then brings the
    present, at the same site."""
    reference = Session(args.binary, args.data, args.artifacts, "installed_site_and_time-reference")
    try:
        with open(os.path.join(reference.workdir, "location.txt"), "w") as f:
            f.write(GREENWICH_SITE + "\n")
        reference.start_server()
        reference.env["FAKETIME"] = FIRST_QUARTER_WALL_CLOCK
        window, expected = settled_window(reference)
        reference.window_shot(window, "greenwich-first-quarter")
    finally:
        reference.cleanup()

    # From an empty folder, with the wall clock at another day and no site file.
    session = Session(args.binary, args.data, args.artifacts, "installed_site_and_time", copy_data=False)
    try:
        session.start_server()
        window, shot = settled_window(session, ["--site", GREENWICH_SITE, "--time", FIRST_QUARTER_TIME])
        session.window_shot(window, "command-line")
        status_line_boxes(shot)
        check_same_sky(shot, expected, "--site and --time")
        print(f"--site {GREENWICH_SITE} --time {FIRST_QUARTER_TIME}: the status line and the sky of that "
              f"site and time")

        wid = window[0]
        rx, ry = RESET_BUTTON_PIXEL
        session.x("xdotool", "mousemove", "--window", wid, str(rx + 23), str(ry - 6))
        session.x("xdotool", "mousedown", "1")
        time.sleep(0.12)
        session.x("xdotool", "mouseup", "1")
        after = poll(lambda: (lambda s: s if crop(s, DATE_BOX).differing_fraction(crop(shot, DATE_BOX)) > 0.01
                              else None)(session.window_shot(window)), 20, 0.2, "the reset button to change the date")
        session.window_shot(window, "after-reset")
        check(crop(after, SITE_BOX).differing_fraction(crop(shot, SITE_BOX)) == 0, "the reset moved the site")
        check(session.running(), "the program ended")
    finally:
        session.cleanup()


def scaled_picture_difference(picture, shot, fit, block=16):
    """The fraction of the picture's blocks (block x block pixels) whose mean level differs by
    more than a few levels from the mean of the same block where `fit` (left, top, width,
    height) places it in the window: block means do not care how the scaling filters edges."""
    left, top, width, height = fit

    def mean(image, x0, y0, x1, y1):
        values = [sum(image.at(x, y)) for y in range(y0, y1, 2) for x in range(x0, x1, 2)]
        return sum(values) / max(1, len(values)) / 3

    differing = total = 0
    for by in range(0, picture.height - block + 1, block):
        for bx in range(0, picture.width - block + 1, block):
            x0, x1 = left + bx * width // picture.width, left + (bx + block) * width // picture.width
            y0, y1 = top + by * height // picture.height, top + (by + block) * height // picture.height
            total += 1
            differing += abs(mean(picture, bx, by, bx + block, by + block) - mean(shot, x0, y0, x1, y1)) > 6
    return differing / total


def case_window_keeps_its_size_under_a_tiling_manager(args):
    """A tiling window manager that keeps to the window's size hints (ratpoison gives every
    window the whole screen otherwise) leaves it at 1152 x 648, drawn as always."""
    session = Session(args.binary, args.data, args.artifacts, "window_keeps_its_size_under_a_tiling_manager")
    manager = None
    try:
        session.start_server()
        manager = subprocess.Popen(["ratpoison"], env=session.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        def answers():
            # Asked before it runs, ratpoison -c waits for an answer that never comes.
            try:
                return subprocess.run(["ratpoison", "-c", "version"], env=session.env, capture_output=True,
                                      timeout=1).returncode == 0 or None
            except subprocess.TimeoutExpired:
                return None

        poll(answers, 10, 0.1, "ratpoison to start")
        session.start_program()
        window = session.wait_window("Orbelune")
        shot = wait_first_frame(session, window)
        managed = session.x("ratpoison", "-c", "windows")
        check("Orbelune" in managed, f"ratpoison does not manage the window: {managed!r}")
        time.sleep(0.5)
        window = session.windows().get("Orbelune")
        check(window[3:] == (1152, 648), f"the window was made {window[3]} x {window[4]}")
        status_line_boxes(session.window_shot(window, "under-ratpoison"))
    finally:
        if manager is not None:
            manager.terminate()
            manager.wait(10)
        session.cleanup()


def case_window_made_larger_scales_its_picture(args):
    """The window asks the window manager for its one size (minimum and maximum 1152 x 648).
    Made larger all the same (here by xdotool, as a tiling window manager would), it shows
    the whole picture scaled to fit with its aspect between bars of the background colour, and
    a click lands on what is drawn under the pointer; back at its size it is drawn straight."""
    session = Session(args.binary, args.data, args.artifacts, "window_made_larger_scales_its_picture")
    try:
        window, _ = start(session)
        wid = window[0]
        hints = session.x("xprop", "-id", wid, "WM_NORMAL_HINTS")
        check("minimum size: 1152 by 648" in hints and "maximum size: 1152 by 648" in hints,
              f"the window does not ask for one size: {hints}")
        reference = wait_steady(session, window, SKY_BOX, differs_from=None, what="the first frames", agreeing=2)
        # 1280 x 700: the height binds, scale 700 / 648; bars of 18 columns left and right.
        session.x("xdotool", "windowmove", "--sync", wid, "0", "0")
        session.x("xdotool", "windowsize", "--sync", wid, "1280", "700")
        scale = 700 / 648
        fit = (18, 0, 1244, 700)
        larger = poll(lambda: (lambda w: w if w[1:] == (0, 0, 1280, 700) else None)(session.windows().get("Orbelune")),
                      10, 0.1, "the window to be 1280 x 700")

        def scaled():
            shot = session.window_shot(larger)
            return shot if scaled_picture_difference(reference, shot, fit) < 0.05 else None

        shot = poll(scaled, 20, 0.3, "the picture to fill the larger window, scaled with its aspect")
        session.window_shot(larger, "scaled")
        bars = [(x, y) for x in list(range(0, 17)) + list(range(1263, 1280)) for y in range(0, 700, 7)
                if shot.at(x, y) != (3, 3, 3)]
        check(not bars, f"{len(bars)} pixels of the bars are not the background, such as {bars[:3]}")

        # A short click on the middle of the 軌道 button, where the scaled picture shows it,
        # opens the inset map.
        inset = (round(18 + 852 * scale), 0, round(300 * scale), round(300 * scale))
        before = shot.crop(*inset)
        session.x("xdotool", "mousemove", "--window", wid, str(round(18 + 1080 * scale)), str(round(638 * scale)))
        opened = None
        for _ in range(3):
            session.x("xdotool", "mousedown", "1")
            time.sleep(0.12)
            session.x("xdotool", "mouseup", "1")
            try:
                opened = poll(lambda: (lambda s: s if s.crop(*inset).differing_fraction(before) > 0.02 else None)(
                    session.window_shot(larger)), 5, 0.2, "the inset map to open")
                break
            except E2eFailure:
                continue
        check(opened is not None, "a click on the scaled 軌道 button did not open the inset map")
        session.window_shot(larger, "inset-map")
        session.x("xdotool", "mousemove", "--window", wid, str(round(18 + 1080 * scale)), str(round(638 * scale)))
        session.x("xdotool", "click", "1")
        poll(lambda: (lambda s: s if s.crop(*inset).differing_fraction(before) < 0.005 else None)(
            session.window_shot(larger)), 10, 0.2, "the inset map to close again")

        session.x("xdotool", "windowsize", "--sync", wid, "1152", "648")
        window = poll(lambda: (lambda w: w if w[3:] == (1152, 648) else None)(session.windows().get("Orbelune")),
                      10, 0.1, "the window to be 1152 x 648 again")
        poll(lambda: sky_change(session.window_shot(window), crop(reference, SKY_BOX)) < 0.002 or None,
             20, 0.3, "the picture to be drawn straight at the window's own size again")
        check(session.running(), "the program ended")
    finally:
        session.cleanup()


def case_driver_cache_on_a_full_disk(args):
    """XDG_CACHE_HOME on a full file system: the driver, which maps its shader cache's index
    there and writes into it, died of SIGBUS; the program turns its cache off and runs."""
    if os.geteuid() != 0:
        raise NotRun("mounting a small file system needs root")
    full = tempfile.mkdtemp(prefix="orbelune-full-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", full], capture_output=True)
    if mounted.returncode != 0:
        os.rmdir(full)
        raise NotRun(f"cannot mount a tmpfs here: {mounted.stderr.decode(errors='replace').strip()}")
    session = Session(args.binary, args.data, args.artifacts, "driver_cache_on_a_full_disk")
    try:
        with open(os.path.join(full, "filler"), "wb") as filler:
            try:
                while True:
                    filler.write(bytes(65536))
                    filler.flush()
            except OSError:
                pass
        session.start_server()
        session.env["XDG_CACHE_HOME"] = full
        session.env.pop("MESA_SHADER_CACHE_DISABLE", None)
        session.start_program()
        window = session.wait_window("Orbelune")
        wait_first_frame(session, window)
        time.sleep(2.0)
        check(session.running(), f"the program ended with status {session.program.poll()}")
        session.focus(window[0])
        session.hold_key("Escape")
        status = session.wait_exit()
        check(status == 0, f"Escape ended with status {status}")
        with open(session.stderr_path, errors="replace") as said:
            lines = said.read().splitlines()
        check(any("shader cache is off" in line for line in lines), f"nothing said of the driver's cache: {lines}")
    finally:
        session.cleanup()
        subprocess.run(["umount", full], capture_output=True)
        os.rmdir(full)


def missing_file_case(missing, status):
    return lambda args, name: fault_case(args, name, [missing], status)


def fifo_file_case(item, status):
    return lambda args, name: fault_case(args, name, [], status, fifos=[item])


def descendants(pid):
    """The processes below `pid`, from /proc (each thread's list of children)."""
    found, todo = [], [pid]
    while todo:
        parent = todo.pop()
        for task in os.listdir(f"/proc/{parent}/task") if os.path.isdir(f"/proc/{parent}/task") else ():
            try:
                with open(f"/proc/{parent}/task/{task}/children") as children:
                    kids = [int(k) for k in children.read().split()]
            except OSError:
                kids = []
            found += kids
            todo += kids
    return found


def alive(pid):
    """True while `pid` runs (a zombie, dead but not yet reaped, does not count)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def case_warning_ends_with_a_stop_signal(args):
    """While the star file's warning shows, SIGTERM, SIGINT and SIGHUP each end the program and
    its dialog within a second, with no process of it left behind."""
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        session = Session(args.binary, args.data, args.artifacts, f"warning_ends_with_{number.name}",
                          remove=["hipparcos.txt"])
        try:
            session.start_server()
            session.start_program()
            session.wait_window_settled("警告")
            helpers = descendants(session.program.pid)
            sent = time.monotonic()
            session.program.send_signal(number)
            status = session.wait_exit(5)
            ended = time.monotonic() - sent
            poll(lambda: not any(alive(p) for p in helpers) or None, 5, 0.02, "the dialog's processes to end")
            gone = time.monotonic() - sent
            check(ended < 1 and gone < 1, f"{number.name}: the program ended after {ended:.2f} s, "
                                          f"all its processes after {gone:.2f} s")
            check(status == -number, f"{number.name}: status {status}, not ended by the signal")
            poll(lambda: "警告" not in session.windows() or None, 5, 0.05, "the dialog to close")
            print(f"{number.name}: program ended in {ended:.3f} s, its {len(helpers)} helper process(es) "
                  f"in {gone:.3f} s")
        finally:
            session.cleanup()


def case_stop_signal_at_every_stage_of_start_up(args):
    """SIGTERM or SIGINT at any moment of the start-up (window opening, files loading, the
    loader's join, the first frames) ends the program within a second: at once by the signal
    before the first frame, as a closed window (status 0) after it."""
    session = Session(args.binary, args.data, args.artifacts, "stop_signal_at_every_stage_of_start_up")
    try:
        session.start_server()
        for delay in (0.0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.13, 0.16, 0.2, 0.3, 0.5, 2.0):
            for number in (signal.SIGTERM, signal.SIGINT):
                session.start_program()
                time.sleep(delay)
                sent = time.monotonic()
                session.program.send_signal(number)
                status = session.wait_exit(5)
                ended = time.monotonic() - sent
                check(ended < 1, f"{number.name} {delay} s after the start: ended after {ended:.2f} s")
                check(status in (0, -number), f"{number.name} {delay} s after the start: status {status}")
                print(f"{number.name} at {delay:.2f} s: status {status} after {ended:.3f} s")
    finally:
        session.cleanup()


# Every case, the one list: CMake registers a test for each (run_case.py --list), and the
# installed ones run on the installed program (run_case.py --list-installed).
CASES = {
    "window_and_status_line": lambda args, name: case_window_and_status_line(args),
    "view_keys_wheel_and_toolbar": lambda args, name: case_view_keys_wheel_and_toolbar(args),
    "escape_ends_with_zero": lambda args, name: case_escape_ends_with_zero(args),
    "window_close_ends_with_zero": lambda args, name: case_window_close_ends_with_zero(args),
    "missing_location_file": missing_file_case("location.txt", 1),
    "missing_star_file": missing_file_case("hipparcos.txt", 255),
    "missing_constellation_file": missing_file_case("asset/constellation.txt", 255),
    "fifo_star_file": fifo_file_case("hipparcos.txt", 255),
    "fifo_constellation_file": fifo_file_case("asset/constellation.txt", 255),
    "warning_ends_with_a_stop_signal": lambda args, name: case_warning_ends_with_a_stop_signal(args),
    "stop_signal_at_every_stage_of_start_up": lambda args, name: case_stop_signal_at_every_stage_of_start_up(args),
    "sky_bodies_and_names": lambda args, name: case_sky_bodies_and_names(args),
    "sky_star_count_and_layers": lambda args, name: case_sky_star_count_and_layers(args),
    "sky_inset_map": lambda args, name: case_sky_inset_map(args),
    "site_off_the_earth": lambda args, name: case_site_off_the_earth(args),
    "present_in_any_time_zone": lambda args, name: case_present_in_any_time_zone(args),
    "no_display_ends_at_once": lambda args, name: case_no_display_ends_at_once(args),
    "moon_phase_in_the_window": lambda args, name: case_moon_phase_in_the_window(args),
    "window_mapped_again_is_repainted": lambda args, name: case_window_mapped_again_is_repainted(args),
    "window_made_larger_scales_its_picture": lambda args, name: case_window_made_larger_scales_its_picture(args),
    "window_keeps_its_size_under_a_tiling_manager":
        lambda args, name: case_window_keeps_its_size_under_a_tiling_manager(args),
    "driver_cache_on_a_full_disk": lambda args, name: case_driver_cache_on_a_full_disk(args),
    "sky_through_the_day": lambda args, name: case_sky_through_the_day(args),
    "atmosphere_off_is_the_black_sky": lambda args, name: case_atmosphere_off_is_the_black_sky(args),
}
# The sky through one day at the data's site, with the atmosphere on (Tokyo, 2027-01-08):
# noon, the Sun 3, 9 and 15 degrees down, and night. Each view faces where the light is.
SKY_DAY = (("noon", "2027-01-08T12:00", "KP_2"),       # facing south, the Sun 34 degrees up
           ("sun-3", "2027-01-08T16:56", "KP_4"),      # facing west, civil twilight
           ("sun-9", "2027-01-08T17:28", "KP_4"),      # nautical
           ("sun-15", "2027-01-08T17:59", "KP_4"),     # astronomical
           ("night", "2027-01-08T21:00", "KP_4"))      # the Sun 51 degrees down, the Moon set
UPPER_SKY_BOX = (0, 40, 1152, 200)
LOWER_SKY_BOX = (0, 420, 1152, 100)


def mean_levels(image, box):
    x0, y0, w, h = box
    sums = [0, 0, 0]
    for y in range(y0, y0 + h, 4):
        for x in range(x0, x0 + w, 4):
            for k, level in enumerate(image.at(x, y)):
                sums[k] += level
    n = len(range(y0, y0 + h, 4)) * len(range(x0, x0 + w, 4))
    return [total / n for total in sums]


def case_sky_through_the_day(args):
    """The sky's light with the atmosphere on: blue at noon, darker with each step of the
    twilight, the horizon under the set Sun warmer than the sky above it, black at night."""
    levels = {}
    for label, when, key in SKY_DAY:
        session = Session(args.binary, args.data, args.artifacts, f"sky_through_the_day-{label}", atmosphere=True)
        try:
            session.start_server()
            window, _ = settled_window(session, ["--time", when])
            session.focus(window[0])
            press_keys(session, key)
            time.sleep(1.0)
            shot = wait_steady(session, window, SKY_BOX, what=f"the sky at {label}", agreeing=2)
            shot.save_png(f"{session.artifacts}/sky-{label}.png")
            levels[label] = (mean_levels(shot, UPPER_SKY_BOX), mean_levels(shot, LOWER_SKY_BOX))
            print(f"{label}: upper sky {[round(v) for v in levels[label][0]]}, "
                  f"low sky {[round(v) for v in levels[label][1]]}")
        finally:
            session.cleanup()
    noon_upper = levels["noon"][0]
    check(noon_upper[2] > noon_upper[0] + 60 and noon_upper[2] > 150, f"the noon sky is not blue: {noon_upper}")
    brightness = {label: sum(upper) + sum(lower) for label, (upper, lower) in levels.items()}
    check(brightness["noon"] > brightness["sun-3"] > brightness["sun-9"] > brightness["sun-15"] >= brightness["night"],
          f"the sky does not darken through the twilight: {brightness}")
    low = levels["sun-3"][1]
    check(low[0] > low[2], f"the horizon under the set Sun is not warm: {low}")
    night_upper, night_lower = levels["night"]
    check(max(night_upper) < 12 and max(night_lower) < 12, f"the night sky is not black: {levels['night']}")


def case_atmosphere_off_is_the_black_sky(args):
    """With the atmosphere off, noon's sky is the black sky with every star, as without it."""
    session = Session(args.binary, args.data, args.artifacts, "atmosphere_off_is_the_black_sky")
    try:
        session.start_server()
        window, shot = settled_window(session, ["--time", "2027-01-08T12:00"])
        upper = mean_levels(shot, UPPER_SKY_BOX)
        check(max(upper) < 25, f"the sky is not black with the atmosphere off: {upper}")
    finally:
        session.cleanup()


# A case that cannot run on this machine ends with this status, which CTest counts as skipped.
NOT_RUN_STATUS = 77


class NotRun(Exception):
    pass


# The window's answers: the panel, the search, the dialog and the remembered settings.
CASES.update({name: (lambda run: lambda args, name: run(args))(run) for name, run in answer_cases.ANSWER_CASES.items()})
INSTALLED_CASES = {
    "installed_from_empty_dir": lambda args, name: case_installed_from_empty_dir(args),
    "installed_site_and_time": lambda args, name: case_installed_site_and_time(args),
}


def case_window_mapped_again_is_repainted(args):
    # At rest the program draws nothing; a window unmapped and mapped again has lost what it
    # showed and must be drawn anew, at once and without any input.
    session = Session(args.binary, args.data, args.artifacts, "window_mapped_again_is_repainted")
    try:
        window, first = start(session)
        steady = wait_steady(session, window, SKY_BOX, differs_from=None, what="the first frames",
                             agreeing=2)
        session.x("xdotool", "windowunmap", "--sync", window[0])
        time.sleep(1.0)
        hidden = session.screenshot("unmapped").crop(*window[1:])
        check(whites(hidden, SPEED_BOX) == 0, "the window still shows after it was unmapped")
        session.x("xdotool", "windowmap", "--sync", window[0])

        def repainted():
            shot = session.window_shot(window)
            if whites(shot, SPEED_BOX) > 20 and sky_change(shot, crop(steady, SKY_BOX)) < 0.002:
                return shot
            return None

        shot = poll(repainted, 10, 0.2, "the window mapped again to show the sky again")
        session.window_shot(window, "mapped-again")
        status_line_boxes(shot)
        check(session.running(), "the program ended")
    finally:
        session.cleanup()




def main():
    if sys.argv[1:] in (["--list"], ["--list-installed"]):
        print(";".join(CASES if sys.argv[1] == "--list" else INSTALLED_CASES))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("case")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--probe", help="sky_probe, for the sky cases")
    args = parser.parse_args()
    run = CASES.get(args.case) or INSTALLED_CASES.get(args.case)
    if run is None:
        print(f"unknown case {args.case}", file=sys.stderr)
        return 2
    try:
        run(args, args.case)
    except NotRun as why:
        print(f"NOT RUN {args.case}: {why}")
        return NOT_RUN_STATUS
    except E2eFailure as failure:
        print(f"FAIL {args.case}: {failure} (screenshots in {args.artifacts})", file=sys.stderr)
        return 1
    print(f"PASS {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
