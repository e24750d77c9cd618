#!/usr/bin/env python3
"""Installs the build into a scratch prefix and uses it as a user would.

    install_check.py --build BUILD --prefix PREFIX --data DATA --version VERSION [--window]

Checks: every file in its place (the data as in DATA, the icon, the desktop entry, the
AppStream metainfo, the man pages); desktop-file-validate and appstreamcli validate pass;
--help and --version of both programs; the installed orbelune-sky, run from an empty
directory, prints the places the build's own orbelune-sky prints in DATA, and so does a
copy staged with DESTDIR under another prefix; a site file in the working directory wins
over the installed one; each bad argument of both programs gives status 2 and one line
naming it, before any window is tried. The installed prefix stays for the end-to-end cases
of the installed planetarium.
"""

import argparse
import filecmp
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(command, cwd, env=None, timeout=120):
    return subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True, timeout=timeout)


def install(build, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    result = run(["cmake", "--install", build, "--prefix", prefix], build, env)
    if result.returncode != 0:
        sys.exit("cmake --install failed:\n" + result.stdout + result.stderr)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def check_files(prefix, data, window, scratch):
    share = os.path.join(prefix, "share")
    programs = ["orbelune-sky"] + (["orbelune"] if window else [])
    for program in programs:
        path = os.path.join(prefix, "bin", program)
        check(os.path.isfile(path) and os.access(path, os.X_OK), f"bin/{program} is not installed")
    installed = os.path.join(share, "orbelune")
    for name in ("location.txt", "hipparcos.txt", "README.md"):
        target = os.path.join(installed, name)
        check(os.path.isfile(target) and filecmp.cmp(target, os.path.join(data, name), shallow=False),
              f"share/orbelune/{name} is missing or differs from the data")
    assets = sorted(os.listdir(os.path.join(data, "asset")))
    installed_assets = sorted(os.listdir(os.path.join(installed, "asset")))
    check(assets == installed_assets, f"share/orbelune/asset holds {installed_assets}, not {assets}")
    mismatch = filecmp.cmpfiles(os.path.join(data, "asset"), os.path.join(installed, "asset"), assets,
                                shallow=False)[1:]
    check(mismatch == ([], []), f"installed assets differ from the data: {mismatch}")

    desktops = os.listdir(os.path.join(share, "applications"))
    check(len(desktops) == 1 and desktops[0].endswith(".desktop"), f"applications holds {desktops}")
    app_id = desktops[0][:-len(".desktop")]
    entry = desktop_entry(os.path.join(share, "applications", desktops[0]))
    check(entry.get("Name") == "Orbelune", f"desktop Name is {entry.get('Name')}")
    check(entry.get("Comment") and entry.get("Comment[ja]"), "the desktop entry lacks an English or Japanese comment")
    check(entry.get("Categories") == "Education;Science;Astronomy;", f"desktop Categories {entry.get('Categories')}")
    check(entry.get("Exec") == "orbelune", f"desktop Exec is {entry.get('Exec')}")
    check(entry.get("Icon") == app_id, f"desktop Icon {entry.get('Icon')} is not the id {app_id}")
    icons = os.path.join(share, "icons", "hicolor")
    svg = os.path.join(icons, "scalable", "apps", app_id + ".svg")
    png = os.path.join(icons, "256x256", "apps", app_id + ".png")
    if check(os.path.isfile(svg), "no scalable icon"):
        root = ElementTree.parse(svg).getroot()
        check(root.tag == "{http://www.w3.org/2000/svg}svg", "the scalable icon is not SVG")
    check(png_size(png) == (256, 256), f"the 256 px icon is {png_size(png)}")
    if os.path.isfile(svg) and shutil.which("rsvg-convert") and shutil.which("compare"):
        # Both icons come from one description of the shapes: the SVG drawn at 256 px is the PNG.
        rendered = os.path.join(scratch, "icon-from-svg.png")
        result = run(["rsvg-convert", "-w", "256", "-h", "256", "-o", rendered, svg], prefix)
        if check(result.returncode == 0, f"rsvg-convert cannot draw the icon: {result.stderr}"):
            result = run(["compare", "-metric", "AE", "-fuzz", "10%", rendered, png, "null:"], prefix)
            differing = float(result.stderr.split()[0]) if result.stderr.strip() else -1
            check(0 <= differing <= 0.01 * 256 * 256,
                  f"the SVG icon drawn at 256 px differs from the PNG in {result.stderr.strip()} pixels")

    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    if check(os.path.isfile(metainfo), f"no metainfo {metainfo}"):
        root = ElementTree.parse(metainfo).getroot()
        check(root.findtext("id") == app_id, "metainfo id differs from the desktop entry's")
        check(root.findtext("launchable") == app_id + ".desktop", "metainfo launches another desktop entry")
        check(set(root.findtext("project_license", "").split(" AND ")) == {"MIT", "CC-BY-SA-4.0"},
              f"project licence {root.findtext('project_license')}")
        image = root.findtext("screenshots/screenshot/image", "")
        check(image.startswith("https://") and image.endswith(".png"), f"screenshot image '{image}'")
        check("CC BY-SA 4.0" in ElementTree.tostring(root.find("description"), encoding="unicode"),
              "the description does not credit the figures' licence")
    return app_id, metainfo


def check_validators(prefix, app_id, metainfo):
    desktop = os.path.join(prefix, "share", "applications", app_id + ".desktop")
    result = run(["desktop-file-validate", desktop], prefix)
    check(result.returncode == 0 and "error" not in result.stdout.lower(),
          f"desktop-file-validate: {result.stdout}{result.stderr}")
    result = run(["appstreamcli", "validate", "--no-net", metainfo], prefix)
    check(result.returncode == 0, f"appstreamcli validate: {result.stdout}{result.stderr}")


def check_man_pages(prefix, version):
    for page in ("orbelune.1", "orbelune-sky.1"):
        path = os.path.join(prefix, "share", "man", "man1", page)
        if not check(os.path.isfile(path), f"no man page {page}"):
            continue
        with open(path, encoding="utf-8") as f:
            check(f'"Orbelune {version}"' in f.readline(), f"{page} does not carry the version {version}")
        if shutil.which("groff"):
            result = run(["groff", "-k", "-man", "-Tutf8", "-ww", "-z", path], prefix)
            check(result.returncode == 0 and not result.stderr.strip(), f"groff on {page}: {result.stderr}")


def check_help_and_version(prefix, version, programs, empty):
    for program in programs:
        binary = os.path.join(prefix, "bin", program)
        result = run([binary, "--version"], empty)
        check(result.returncode == 0 and result.stdout == f"{program} {version}\n",
              f"{program} --version: status {result.returncode}, '{result.stdout.strip()}'")
        result = run([binary, "--help"], empty)
        check(result.returncode == 0 and result.stdout.startswith(f"Usage: {program} [--site LAT,LON]"),
              f"{program} --help: status {result.returncode}, '{result.stdout[:60]}'")


BAD_ARGUMENTS = (
    # (program, arguments, what the message must name)
    ("orbelune", ["--site", "95,0"], "--site '95,0'"),
    ("orbelune", ["--site", "1e999,0"], "--site '1e999,0'"),
    ("orbelune", ["--site", "0x1A,139.7"], "--site '0x1A,139.7'"),
    ("orbelune", ["--site", "51.48"], "--site '51.48'"),
    ("orbelune", ["--time", "2026-02-30T21:00"], "--time '2026-02-30T21:00'"),
    ("orbelune", ["--time", "2026-12-17"], "--time '2026-12-17'"),
    ("orbelune", ["--time"], "--time"),
    ("orbelune", ["--hip", "32349"], "'--hip'"),
    ("orbelune", ["--fullscreen"], "'--fullscreen'"),
    ("orbelune", ["--version", "--bogus"], "'--bogus'"),
    ("orbelune-sky", ["--site", "-91,0"], "--site '-91,0'"),
    ("orbelune-sky", ["--time", "2026-12-17T25:00"], "--time '2026-12-17T25:00'"),
    ("orbelune-sky", ["--hip", "12,x"], "--hip '12,x'"),
    ("orbelune-sky", ["--catalogue"], "--catalogue"),
    ("orbelune-sky", ["extra"], "'extra'"),
)


def check_bad_arguments(prefix, programs, empty):
    # No display at all: a program that tried to open its window before reading its
    # arguments would end with the kit's status instead.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    for program, args, named in BAD_ARGUMENTS:
        if program not in programs:
            continue
        result = run([os.path.join(prefix, "bin", program)] + args, empty, env, timeout=30)
        lines = result.stderr.splitlines()
        check(result.returncode == 2 and len(lines) == 1 and lines[0].startswith(program + ": ") and
              named in lines[0] and result.stdout == "",
              f"{program} {' '.join(args)}: status {result.returncode}, stderr {result.stderr!r}, "
              f"stdout {result.stdout[:40]!r}")


SKY_ARGS = ["--time", "2026-12-17T21:00", "--hip", "32349,91262"]


def sky_rows(binary, cwd, extra=()):
    result = run([binary] + SKY_ARGS + list(extra), cwd)
    check(result.returncode == 0, f"{binary} in {cwd}: status {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def check_sky_from_anywhere(build, prefix, data, empty, scratch):
    expected = sky_rows(os.path.join(build, "orbelune-sky"), data)
    names = [line.split(",")[0] for line in expected.splitlines()]
    check(names == ["object", "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus",
                    "neptune", "hip:32349", "hip:91262"], f"the build's orbelune-sky printed {names}")
    installed = os.path.join(prefix, "bin", "orbelune-sky")
    check(sky_rows(installed, empty) == expected,
          "the installed orbelune-sky in an empty directory does not print what the build prints in the data")

    # Staged with DESTDIR under another prefix, as a package build does: found beside itself.
    stage = os.path.join(scratch, "stage")
    install(build, "/opt/orbelune-check", stage)
    staged = os.path.join(stage, "opt", "orbelune-check", "bin", "orbelune-sky")
    check(sky_rows(staged, empty) == expected, "the orbelune-sky staged with DESTDIR does not find its data")

    # A site file in the working directory wins over the installed one.
    here = os.path.join(scratch, "greenwich")
    os.makedirs(here)
    with open(os.path.join(here, "location.txt"), "w") as f:
        f.write("51.48,0.0\n")
    given = run([installed, "--site", "51.48,0.0"] + SKY_ARGS, empty)
    check(given.returncode == 0 and sky_rows(installed, here) == given.stdout,
          "the installed orbelune-sky did not take the site file of its working directory")
    check(given.stdout != expected, "--site did not change the places")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--window", action="store_true", help="the planetarium is built too")
    args = parser.parse_args()
    build, prefix, data = (os.path.abspath(p) for p in (args.build, args.prefix, args.data))
    programs = ["orbelune-sky"] + (["orbelune"] if args.window else [])
    check(re.fullmatch(r"\d+\.\d+\.\d+", args.version) is not None, f"version '{args.version}'")

    shutil.rmtree(prefix, ignore_errors=True)
    install(build, prefix)
    scratch = tempfile.mkdtemp(prefix="orbelune-install-")
    try:
        empty = os.path.join(scratch, "empty")
        os.makedirs(empty)
        app_id, metainfo = check_files(prefix, data, args.window, scratch)
        check_validators(prefix, app_id, metainfo)
        check_man_pages(prefix, args.version)
        check_help_and_version(prefix, args.version, programs, empty)
        check_bad_arguments(prefix, programs, empty)
        check_sky_from_anywhere(build, prefix, data, empty, scratch)
        check(os.listdir(empty) == [], "a program wrote into the empty working directory")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print("install check failed:", file=sys.stderr)
        for message in failures:
            print("  " + message, file=sys.stderr)
        return 1
    print(f"installed into {prefix}: files, validators, help, version, arguments and data lookup all good")
    return 0


if __name__ == "__main__":
    sys.exit(main())
