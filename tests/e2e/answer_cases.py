"""End-to-end cases of the window's answers: a click on the Moon and its panel, the search
turning the camera to Jupiter, the date-and-place dialog setting the clock and a city, and
the remembered settings (written, read back, and a faulty file told with the defaults).

The menu opens where the right click was; its entries stand MENU_ROWS below that point. The
dialog opens at the window's centre, its fields at DIALOG_* (as ImGui lays it out with the
program's 15-pixel face)."""

import configparser
import math
import os
import re
import time

from sky_checks import probe, wait_steady
from x11_session import E2eFailure, Session, check, is_white, poll

DATE_BOX = (0, 628, 190, 20)
SITE_BOX = (340, 628, 200, 20)
SPEED_BOX = (1075, 600, 77, 20)
SKY_BOX = (0, 0, 1152, 600)
PANEL_BOX = (870, 10, 272, 40)  # the information panel's title and first row
CENTRE = (576, 324)
EVENING_WALL_CLOCK = "@2026-01-04 20:00:00"
EVENING_LOCAL_TIME = "2026-01-04T20:00:00"
MENU_POINT = (300, 150)
MENU_ROWS = {"search": 16, "date_place": 36, "constellations": 121}
MENU_ENTRY_X = 50
DIALOG_DATE = (555, 137)
DIALOG_TIME = (555, 163)
DIALOG_FIRST_PLACE = (478, 287)
DIALOG_APPLY = (445, 467)
DIALOG_BOX = (420, 100, 310, 380)
CONSTELLATION_BUTTON_PIXEL = (960 + 1, 628 + 18)
GROUND_BUTTON_PIXEL = (816 + 1, 628 + 18)


def crop(image, box):
    return image.crop(*box)


def button_state(image, pixel):
    r, g, b = image.at(*pixel)
    return "on" if b > r + 30 else "off"


def is_ring(rgb):
    # The marker ring's colour, (255, 210, 90), and nothing else in the sky.
    r, g, b = rgb
    return r >= 220 and 170 <= g <= 235 and b <= 140


def ring_pixels(image, centre, inner=9, outer=19):
    cx, cy = centre
    return sum(1 for y in range(int(cy) - outer, int(cy) + outer + 1)
               for x in range(int(cx) - outer, int(cx) + outer + 1)
               if inner <= math.dist((x + 0.5, y + 0.5), centre) <= outer and 0 <= x < 1152 and 0 <= y < 648
               and is_ring(image.at(x, y)))


def click(session, window, point, button=1):
    session.x("xdotool", "mousemove", "--window", window[0], str(int(point[0])), str(int(point[1])))
    time.sleep(0.1)
    session.x("xdotool", "mousedown", str(button))
    time.sleep(0.06)
    session.x("xdotool", "mouseup", str(button))


def type_text(session, text):
    session.x("xdotool", "type", "--delay", "80", text)


def replace_field(session, window, point, text):
    click(session, window, point)
    time.sleep(0.3)
    session.x("xdotool", "key", "ctrl+a")
    time.sleep(0.2)
    type_text(session, text)
    time.sleep(0.3)


def start(session, args=(), wall_clock=None):
    if session.xvfb is None:
        session.start_server()
    if wall_clock:
        session.env["FAKETIME"] = wall_clock
    session.start_program(args)
    window = session.wait_window("Orbelune")
    poll(lambda: (lambda shot: shot if shot.count(SPEED_BOX, is_white) > 20 else None)(session.window_shot(window)),
         60, 0.2, "the first frame")
    session.focus(window[0])
    steady = wait_steady(session, window, SKY_BOX, what="the first frames", agreeing=2)
    return window, steady


def open_menu_entry(session, window, entry, before):
    click(session, window, MENU_POINT, button=3)
    menu_box = (MENU_POINT[0], MENU_POINT[1], 150, 320)
    wait_steady(session, window, menu_box, before, what="the menu")
    session.window_shot(window, "menu")
    click(session, window, (MENU_POINT[0] + MENU_ENTRY_X, MENU_POINT[1] + MENU_ROWS[entry]))
    time.sleep(0.5)
    session.window_shot(window, "menu-entry-clicked")


def panel_shown(shot, sky):
    return crop(shot, PANEL_BOX).differing_fraction(crop(sky, PANEL_BOX)) > 0.3


def end_with_escape(session, window):
    session.focus(window[0])
    session.hold_key("Escape")
    status = session.wait_exit()
    check(status == 0, f"Escape ended the program with status {status}")


# ---- a click on the Moon ------------------------------------------------------------------------

def case_click_on_the_moon(args):
    session = Session(args.binary, args.data, args.artifacts, "click_on_the_moon")
    try:
        sky = probe(args.probe, session.workdir, EVENING_LOCAL_TIME, ("KP6",))
        moon = sky.bodies["月"]
        check(moon.altitude > 5 and 0 <= moon.screen[0] < 1152 and 0 <= moon.screen[1] < 600,
              f"the Moon ({moon}) is not in view to the east at {EVENING_LOCAL_TIME}")
        window, north = start(session, wall_clock=EVENING_WALL_CLOCK)
        session.hold_key("KP_6")
        east = wait_steady(session, window, SKY_BOX, north, what="the view after keypad 6 (east)", agreeing=2)

        click(session, window, moon.screen)
        selected = wait_steady(session, window, PANEL_BOX, east, what="the information panel", agreeing=2)
        session.window_shot(window, "moon-selected")
        check(panel_shown(selected, east), "no information panel appeared in the upper right after a click on the Moon")
        ring = ring_pixels(selected, moon.screen)
        check(ring >= 40, f"the marker ring around the Moon has {ring} pixels")
        shot_box = (420, 0, 732, 400)
        selected.crop(*shot_box).save_png(os.path.join(session.artifacts, "screenshot-moon-panel.png"))

        # A click on the ground, where nothing is drawn, clears the selection.
        click(session, window, (200, 590))
        cleared = wait_steady(session, window, PANEL_BOX, selected, what="the panel to close", agreeing=2)
        check(not panel_shown(cleared, east), "the panel stayed after a click on empty ground")
        check(ring_pixels(cleared, moon.screen) < 5, "the marker ring stayed after the selection was cleared")
    finally:
        session.cleanup()


# ---- the search turns the camera to Jupiter --------------------------------------------------------

def case_search_turns_to_jupiter(args):
    session = Session(args.binary, args.data, args.artifacts, "search_turns_to_jupiter")
    try:
        window, north = start(session, wall_clock=EVENING_WALL_CLOCK)
        open_menu_entry(session, window, "search", north)
        search_box = (20, 40, 330, 60)
        wait_steady(session, window, search_box, north, what="the search field")
        type_text(session, "jupiter")
        time.sleep(0.5)
        session.window_shot(window, "search-typed")
        session.x("xdotool", "key", "Return")
        turned = wait_steady(session, window, SKY_BOX, north, what="the view turned to Jupiter", agreeing=3)
        session.window_shot(window, "jupiter-centred")
        ring = ring_pixels(turned, CENTRE)
        check(ring >= 40, f"no marker ring at the centre of the view after choosing Jupiter ({ring} pixels)")
        brightest = max(max(turned.at(x, y)) for y in range(CENTRE[1] - 3, CENTRE[1] + 4)
                        for x in range(CENTRE[0] - 3, CENTRE[0] + 4))
        check(brightest >= 120, f"Jupiter's disc is not at the centre of the view (brightest {brightest})")
        check(panel_shown(turned, north), "no information panel for Jupiter")
    finally:
        session.cleanup()


# ---- the date-and-place dialog ---------------------------------------------------------------------

def first_place(data_dir):
    """The first place of the dialog's list, as the program's own table gives it."""
    source = os.path.join(data_dir, "..", "view", "place_list.cpp")
    with open(source, encoding="utf-8") as table:
        found = re.search(r'\{\s*"[^"]+",\s*(-?[0-9.]+),\s*(-?[0-9.]+)\s*\}', table.read())
    check(found is not None, f"no place found in {source}")
    return float(found.group(1)), float(found.group(2))


def case_dialog_sets_date_and_city(args):
    session = Session(args.binary, args.data, args.artifacts, "dialog_sets_date_and_city")
    try:
        window, first = start(session)
        open_menu_entry(session, window, "date_place", first)
        shown = wait_steady(session, window, DIALOG_BOX, first, what="the date-and-place dialog", agreeing=2)

        # A date that is no date is refused beside its field, and nothing is applied.
        replace_field(session, window, DIALOG_DATE, "2034-13-40")
        click(session, window, DIALOG_APPLY)
        time.sleep(1.0)
        refused = session.window_shot(window, "date-refused")
        check(crop(refused, DATE_BOX).differing_fraction(crop(first, DATE_BOX)) == 0,
              "a refused date changed the status line")
        check(crop(refused, DIALOG_BOX).differing_fraction(crop(first, DIALOG_BOX)) > 0.2,
              "the dialog closed on a refused date")
        message = (632, 127, 100, 20)
        check(crop(refused, message).differing_fraction(crop(shown, message)) > 0.02,
              "no message beside the refused date")

        replace_field(session, window, DIALOG_DATE, "2030-07-07")
        replace_field(session, window, DIALOG_TIME, "21:30")
        click(session, window, DIALOG_FIRST_PLACE)
        time.sleep(0.4)
        click(session, window, DIALOG_APPLY)
        applied = wait_steady(session, window, DATE_BOX, first, what="the status line's new date", agreeing=2)
        session.window_shot(window, "applied")
        end_with_escape(session, window)

        # The same date and site from the command line give the same status line.
        latitude, longitude = first_place(args.data)
        session.start_program(("--time", "2030-07-07T21:30", "--site", f"{latitude},{longitude}"))
        reference_window = session.wait_window("Orbelune")
        reference = wait_steady(session, reference_window, DATE_BOX, what="the reference status line", agreeing=2)
        for name, box in (("date", DATE_BOX), ("site", SITE_BOX)):
            check(crop(applied, box).differing_fraction(crop(reference, box)) == 0,
                  f"the status line's {name} after the dialog differs from --time 2030-07-07T21:30 "
                  f"--site {latitude},{longitude}")
    finally:
        session.cleanup()


# ---- remembered settings ------------------------------------------------------------------------

def settings_file(session):
    return os.path.join(session.env["XDG_CONFIG_HOME"], "orbelune", "settings.ini")


def case_settings_written_and_read_back(args):
    session = Session(args.binary, args.data, args.artifacts, "settings_written_and_read_back",
                      atmosphere=None)
    try:
        window, first = start(session)
        check(not os.path.exists(settings_file(session)), "a settings file was written before any change")
        check(button_state(first, CONSTELLATION_BUTTON_PIXEL) == "on", "the figures are not on at the start")
        open_menu_entry(session, window, "constellations", first)
        off = poll(lambda: (lambda shot: shot if button_state(shot, CONSTELLATION_BUTTON_PIXEL) == "off" else None)(
            session.window_shot(window)), 10, 0.2, "the figures' button to show off")
        path = settings_file(session)
        poll(lambda: os.path.exists(path), 5, 0.1, "the settings file")
        kept = configparser.ConfigParser()
        kept.read(path, encoding="utf-8")
        values = {key: value for section in kept.sections() for key, value in kept.items(section)}
        check(values.get("constellations") == "off", f"the settings file does not keep the figures off: {values}")
        end_with_escape(session, window)

        window, again = start(session)
        check(button_state(again, CONSTELLATION_BUTTON_PIXEL) == "off",
              "the figures came back on at the next start: the settings were not read back")
        check(button_state(again, GROUND_BUTTON_PIXEL) == "on", "the ground, never changed, is not on")
        end_with_escape(session, window)
    finally:
        session.cleanup()


def case_faulty_settings_file(args):
    session = Session(args.binary, args.data, args.artifacts, "faulty_settings_file", atmosphere=None)
    try:
        session.start_server()
        path = settings_file(session)
        os.makedirs(os.path.dirname(path))
        faulty = "[layers]\nground = off\nconstellations = perhaps\n"
        with open(path, "w", encoding="utf-8") as out:
            out.write(faulty)
        window, first = start(session)
        # The defaults, not the file's first line: the ground is on.
        check(button_state(first, GROUND_BUTTON_PIXEL) == "on", "a faulty settings file's values were used")
        check(button_state(first, CONSTELLATION_BUTTON_PIXEL) == "on", "the figures are not at their default")
        end_with_escape(session, window)
        with open(session.stderr_path, encoding="utf-8", errors="replace") as err:
            lines = [line for line in err.read().splitlines() if "settings.ini" in line]
        check(len(lines) == 1 and "line 3" in lines[0], f"the fault is not told in one line with its line: {lines}")
        with open(path, encoding="utf-8") as kept:
            check(kept.read() == faulty, "the faulty settings file was overwritten without a change")
    finally:
        session.cleanup()


ANSWER_CASES = {
    "click_on_the_moon": case_click_on_the_moon,
    "search_turns_to_jupiter": case_search_turns_to_jupiter,
    "dialog_sets_date_and_city": case_dialog_sets_date_and_city,
    "settings_written_and_read_back": case_settings_written_and_read_back,
    "faulty_settings_file": case_faulty_settings_file,
}
