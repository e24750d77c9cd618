#!/usr/bin/env bash
# Makes the Debian package of a built tree with cpack, installs it with dpkg, uses it as a
# user would and removes it again, checking that nothing of it is left behind.
#   tests/packaging/deb_check.sh BUILD_DIR
# Needs root, or sudo without a password; otherwise it says so and skips. It refuses to run
# when a package named orbelune is already installed, rather than remove someone's install.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: deb_check.sh BUILD_DIR}" && pwd)

fail() { echo "deb_check: $*" >&2; exit 1; }

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if sudo -n true 2>/dev/null; then
    sudo="sudo -n"
  else
    echo "deb_check: installing a package needs root (or sudo without a password); skipped"
    exit 0
  fi
fi
if [[ "$(dpkg-query -W -f='${Status}' orbelune 2>/dev/null || true)" == "install ok installed" ]]; then
  fail "a package orbelune is already installed here; remove it (dpkg -r orbelune) to run this check"
fi

rm -f "$build"/orbelune_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack-deb.log" 2>&1) || { tail -n 30 "$build/cpack-deb.log"; fail "cpack failed"; }
debs=("$build"/orbelune_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no package"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The library dependencies come from dpkg-shlibdeps: those of the window, the images, the
# fonts and the C++ runtime must all be there, with versions. Xlib's calls for the window's
# background are in every version of it, so it may come without one.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 libepoxy0 libfontconfig1 libfreetype6; do
  [[ ", $depends," == *", $library (>= "* ]] || fail "Depends lacks $library with a version: $depends"
done
[[ ", $depends," == *", libx11-6,"* || ", $depends," == *", libx11-6 ("* ]] || fail "Depends lacks libx11-6: $depends"

work=$(mktemp -d)
installed=0
cleanup() {
  if ((installed)); then $sudo dpkg -r orbelune >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

$sudo dpkg -i "$deb" >/dev/null
installed=1
dpkg-query -L orbelune | sort >"$work/files"
for path in /usr/bin/orbelune /usr/bin/orbelune-sky /usr/share/orbelune/location.txt \
            /usr/share/orbelune/hipparcos.txt /usr/share/orbelune/README.md \
            /usr/share/orbelune/asset/constellation.txt /usr/share/man/man1/orbelune.1 \
            /usr/share/man/man1/orbelune-sky.1; do
  grep -qx "$path" "$work/files" || fail "the package does not hold $path"
  [[ -e "$path" ]] || fail "$path is not on the disk after dpkg -i"
done
for pattern in '^/usr/share/applications/.*\.desktop$' '^/usr/share/metainfo/.*\.metainfo\.xml$' \
               '^/usr/share/icons/hicolor/scalable/apps/.*\.svg$' '^/usr/share/icons/hicolor/256x256/apps/.*\.png$'; do
  grep -Eq "$pattern" "$work/files" || fail "the package has no file matching $pattern"
done
desktop-file-validate "$(grep -E '^/usr/share/applications/.*\.desktop$' "$work/files")"
appstreamcli validate --no-net "$(grep -E '^/usr/share/metainfo/.*\.xml$' "$work/files")" >/dev/null

# From an empty folder, as a user in a terminal: the installed data are found.
mkdir "$work/empty"
(cd "$work/empty" && /usr/bin/orbelune-sky --time 2026-12-17T21:00 --hip 32349 >"$work/sky.csv")
[[ $(wc -l <"$work/sky.csv") -eq 11 ]] || fail "orbelune-sky printed $(wc -l <"$work/sky.csv") lines, not 11"
(cd "$root/data" && "$build/orbelune-sky" --time 2026-12-17T21:00 --hip 32349 >"$work/sky-build.csv")
cmp -s "$work/sky.csv" "$work/sky-build.csv" || fail "the packaged orbelune-sky disagrees with the build's"
[[ "$(/usr/bin/orbelune --version)" == "$("$build/orbelune" --version)" ]] || fail "the packaged version differs from the build's"
python3 "$root/tests/e2e/run_case.py" installed_from_empty_dir --binary /usr/bin/orbelune \
  --data "$root/data" --artifacts "$build/e2e-artifacts-deb"

$sudo dpkg -r orbelune >/dev/null
installed=0
[[ "$(dpkg-query -W -f='${Status}' orbelune 2>/dev/null || true)" != "install ok installed" ]] ||
  fail "orbelune is still installed after dpkg -r"
while read -r path; do
  # Folders the package shares with others (/usr, /usr/share/man/man1, ...) stay.
  [[ -d "$path" ]] && continue
  [[ ! -e "$path" ]] || fail "$path is left after dpkg -r"
done <"$work/files"
[[ ! -e /usr/share/orbelune ]] || fail "/usr/share/orbelune is left after dpkg -r"
echo "deb_check: $(basename "$deb") installs, runs from an empty folder and removes cleanly"
