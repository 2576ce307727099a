#!/usr/bin/env bash
# Whole-process start-up, side by side: the program to the first paint of its first window (and to the window's
# mapping) against a bare Qt Widgets window (one label) built beside it, on one private virtual display, in paired runs with alternating order; then
# pluvane-calc report against /bin/true and against a bare Qt Core program (the floor any Qt program pays)
# through the same wrapper. Prints medians of wall time, CPU time and memory, and the ratios.
#   bench/startup.sh [BUILD_FOLDER] [PAIRS] [PROGRAM_FOLDER]   (defaults: build, 15, BUILD_FOLDER/bin)
# Needs: the targets pluvane, pluvane-calc, pluvane-barewindow, pluvane-barecli and startwatch built in
# BUILD_FOLDER; Xvfb (with its DAMAGE extension, as Debian builds it).
# PROGRAM_FOLDER measures pluvane and pluvane-calc from elsewhere, e.g. a copy of an earlier build's bin folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-15}
bin=${3:-$build/bin}
watch=$build/bench/startwatch
bare=$build/bench/pluvane-barewindow
barecli=$build/bench/pluvane-barecli
for f in "$bin/pluvane" "$bin/pluvane-calc" "$watch" "$bare" "$barecli"; do
  [ -x "$f" ] || { echo "missing $f: cmake --build $build --target pluvane pluvane-calc startwatch pluvane-barewindow pluvane-barecli" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A display of our own, so every window mapped on it is the measured program's.
display_number=$(( 90 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A fresh home and config folder per run, so nothing remembered from an earlier run is read.
fresh() {
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" "$@"
}

window() { fresh "$watch" --window --quiet --idle "${IDLE_SECONDS:-3}" -- "$1" >>"$2"; }
for i in $(seq "$pairs"); do
  if (( i % 2 )); then
    window "$bare" "$work/bare"; window "$bin/pluvane" "$work/pluvane"
  else
    window "$bin/pluvane" "$work/pluvane"; window "$bare" "$work/bare"
  fi
done

cli_args=(report --province 北京 --city 北京 --P 2 --t 10)
"$bin/pluvane-calc" "${cli_args[@]}" >/dev/null
for i in $(seq $((pairs * 2))); do
  fresh "$watch" --exit --quiet -- /bin/true >>"$work/true"
  fresh "$watch" --exit --quiet -- "$barecli" >>"$work/barecli"
  fresh "$watch" --exit --quiet -- "$bin/pluvane-calc" "${cli_args[@]}" >>"$work/calc"
done

# median FILE FIELD
median() {
  sed -n "s/.*$2=\([0-9.-]*\).*/\1/p" "$1" | sort -g | awk '{v[NR]=$1} END {if (NR == 0) {printf "-"; exit} m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f", m}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }

echo "machine: $(nproc) cores, $(uname -r); $(date -u +%Y-%m-%d); $pairs pairs; medians"
printf '%-28s %10s %10s %10s %10s\n' "" "wall ms" "CPU ms" "RSS kB" "mapped ms"
for name in bare pluvane true barecli calc; do
  printf '%-28s %10s %10s %10s %10s\n' "$name" "$(median "$work/$name" wall_ms)" "$(median "$work/$name" cpu_ms)" \
    "$(median "$work/$name" rss_kb)" "$(median "$work/$name" map_ms)"
done
echo "(windows: wall and CPU to the first paint; mapped: to the window's mapping)"
echo "window mapped, pluvane / bare: $(ratio "$(median "$work/pluvane" map_ms)" "$(median "$work/bare" map_ms)")×"
echo "first paint, pluvane / bare: wall $(ratio "$(median "$work/pluvane" wall_ms)" "$(median "$work/bare" wall_ms)")×," \
  "CPU $(ratio "$(median "$work/pluvane" cpu_ms)" "$(median "$work/bare" cpu_ms)")×," \
  "idle RSS $(ratio "$(median "$work/pluvane" rss_kb)" "$(median "$work/bare" rss_kb)")×"
echo "pluvane-calc report / /bin/true: wall $(ratio "$(median "$work/calc" wall_ms)" "$(median "$work/true" wall_ms)")×," \
  "CPU $(ratio "$(median "$work/calc" cpu_ms)" "$(median "$work/true" cpu_ms)")×"
echo "bare Qt Core program / /bin/true: wall $(ratio "$(median "$work/barecli" wall_ms)" "$(median "$work/true" wall_ms)")×," \
  "CPU $(ratio "$(median "$work/barecli" cpu_ms)" "$(median "$work/true" cpu_ms)")×"
echo "pluvane-calc report / bare Qt Core program: wall $(ratio "$(median "$work/calc" wall_ms)" "$(median "$work/barecli" wall_ms)")×," \
  "CPU $(ratio "$(median "$work/calc" cpu_ms)" "$(median "$work/barecli" cpu_ms)")×"
