#!/usr/bin/env bash
# Frame time of one view in two builds, compared turn by turn. On a shared machine the frame
# time of one build swings by a quarter from minute to minute, so two runs minutes apart
# cannot tell a change of a few per cent. Here both builds run at once, each under a private
# Xvfb of its own, and draw in turns of FRAMES frames, base and new in alternation (each idle
# while the other draws), so that both meet the same spells; the first frames of each turn,
# drawn with the processor's caches full of the other build, are left out. The change is the
# median of the new build's frames less that of the base's, with the spread of the turn
# pairs' changes (the middle half of them) to tell how far to trust it.
# Usage: bench/compare_frames.sh BASE_BUILD NEW_BUILD [VIEW] [TURNS] [FRAMES]
#   VIEW ground, space (the default) or top; TURNS 40 each and FRAMES 20 a turn by default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 2 ]] || { echo "usage: bench/compare_frames.sh BASE_BUILD NEW_BUILD [VIEW] [TURNS] [FRAMES]" >&2; exit 2; }
base=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
view=${3:-space} turns=${4:-40} frames=${5:-20}
[[ $turns =~ ^[0-9]+$ && $turns -ge 1 && $frames =~ ^[0-9]+$ && $frames -ge 4 ]] ||
    { echo "compare_frames: TURNS must be at least 1 and FRAMES at least 4" >&2; exit 2; }
for build in "$base" "$new"; do
    [[ -x $build/sky_frame_bench ]] || { echo "build $build/sky_frame_bench first" >&2; exit 2; }
done

# Each build has an X server of its own: windows in one server overlap, and the one beneath
# costs less to show.
source "$root/scripts/xvfb.sh"
work=$(mktemp -d)
benches=() servers=()
cleanup() {
    # The benchmarks end when their input does, then their servers go.
    exec 3>&- 5>&- 2>/dev/null || true
    wait "${benches[@]}" 2>/dev/null || true
    kill "${servers[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$root/data/location.txt" "$root/data/hipparcos.txt" "$root/data/asset" "$work/"
mkfifo "$work/base.in" "$work/base.out" "$work/new.in" "$work/new.out"
for kind in base new; do
    mkdir "$work/x-$kind"
    start_private_xvfb "$work/x-$kind"
    servers+=("$XVFB_PID")
    XVFB_PID=""
    build=$base
    [[ $kind == new ]] && build=$new
    (cd "$work" && exec "$build/sky_frame_bench" --view="$view" --turns "$frames" <"$work/$kind.in" >"$work/$kind.out") &
    benches+=("$!")
done
exec 3>"$work/base.in" 4<"$work/base.out" 5>"$work/new.in" 6<"$work/new.out"

turn() {  # one turn of the build whose pipes are $1 (in) and $2 (out): its frame times
    echo go >&"$1"
    local times
    read -r times <&"$2" || { echo "a build ended before its turn" >&2; exit 1; }
    echo "$times"
}

for ((i = 1; i <= turns; i++)); do
    if ((i % 2)); then
        b=$(turn 3 4)
        n=$(turn 5 6)
    else
        n=$(turn 5 6)
        b=$(turn 3 4)
    fi
    echo "base $b"
    echo "new $n"
done | awk -v view="$view" -v turns="$turns" -v frames="$frames" '
    function sort(a, n,   i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
    function median(a, n) { sort(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    # The first 3 frames of a turn are left out.
    function keep(kind,   i, m, t) {
        m = 0
        for (i = 4; i <= NF; i++) { all[kind, ++count[kind]] = $i; t[++m] = $i }
        return median(t, m) }
    $1 == "base" { b = keep("base") }
    $1 == "new" { change[++pairs] = keep("new") - b }
    END {
        for (i = 1; i <= count["base"]; i++) bs[i] = all["base", i]
        for (i = 1; i <= count["new"]; i++) ns[i] = all["new", i]
        mb = median(bs, count["base"]); mn = median(ns, count["new"])
        sort(change, pairs)
        low = change[int(pairs / 4) + 1]; high = change[pairs - int(pairs / 4)]
        printf "%s view, %d turns each of %d frames (the first 3 of a turn left out)\n", view, turns, frames
        printf "median frame: base %.2f ms, new %.2f ms; change %+.2f ms (%+.1f %%); ", mb, mn, mn - mb, 100 * (mn - mb) / mb
        printf "middle half of the turn pairs %+.2f to %+.2f ms\n", low, high }'
