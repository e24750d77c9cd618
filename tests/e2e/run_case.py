#!/usr/bin/env python3
"""End-to-end cases of the Orbelune window, one per run: run_case.py CASE --binary B --data D.

Window-relative boxes are (x, y, width, height) in client pixels.
"""

import argparse
import sys
import time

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


def fault_case(args, name, missing, expected_status):
    session = Session(args.binary, args.data, args.artifacts, name, remove=missing)
    try:
        session.start_server()
        session.start_program()
        dialog = session.wait_window("警告")
        # The dialog comes while the main window is still open, and the program waits.
        main_window = session.windows().get("Orbelune")
        check(main_window is not None, "the main window is not open while the warning shows")
        check("IsViewable" in session.x("xwininfo", "-id", main_window[0]),
              "the main window is not shown while the warning shows")
        session.screenshot("warning")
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



CASES = ("window_and_status_line", "view_keys_wheel_and_toolbar", "escape_ends_with_zero",
         "window_close_ends_with_zero", "missing_location_file", "missing_star_file",
         "missing_constellation_file")


def run(case, args):
    if case == "window_and_status_line":
        case_window_and_status_line(args)
    elif case == "view_keys_wheel_and_toolbar":
        case_view_keys_wheel_and_toolbar(args)
    elif case == "escape_ends_with_zero":
        case_escape_ends_with_zero(args)
    elif case == "window_close_ends_with_zero":
        case_window_close_ends_with_zero(args)
    elif case == "missing_location_file":
        fault_case(args, case, ["location.txt"], 1)
    elif case == "missing_star_file":
        fault_case(args, case, ["hipparcos.txt"], 255)
    elif case == "missing_constellation_file":
        fault_case(args, case, ["asset/constellation.txt"], 255)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    if args.case not in CASES:
        print(f"unknown case {args.case}", file=sys.stderr)
        return 2
    try:
        run(args.case, args)
    except E2eFailure as failure:
        print(f"FAIL {args.case}: {failure} (screenshots in {args.artifacts})", file=sys.stderr)
        return 1
    print(f"PASS {args.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
