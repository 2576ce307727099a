#!/usr/bin/env bash
# Draws the outline map of every province listed in res/areamaps/provinces.csv with GMT and the Digital Chart
# of the World, offline. Run by hand when a map should change; its output is committed, so the build needs no GMT.
#   needs: apt-get install --no-install-recommends gmt gmt-dcw gmt-gshhg-low ghostscript
#   usage: tools/render-areamaps/make-basemaps.sh [repo root]
# For each province it writes basemaps/<code>.png and basemaps/<code>.txt ("west east south north width height").
# The map is a linear longitude/latitude projection that fills the whole picture, so the build tool turns a
# place's longitude and latitude into a pixel by simple proportion.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
maps=$root/res/areamaps
out=$maps/basemaps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export GMT_USERDIR=$work GMT_TMPDIR=$work
cd "$work"

maxSide=520 # pixels
dpi=100
all=$(tail -n +2 "$maps/provinces.csv" | cut -d, -f2 | paste -sd, -)

tail -n +2 "$maps/provinces.csv" | while IFS=, read -r province code; do
    read -r west east south north < <(gmt coast -E"$code" -M | gmt info -C | awk '{print $1, $2, $3, $4}')
    # 8 % margin around the province, at least 0.1 degree.
    read -r west east south north width height < <(awk -v w="$west" -v e="$east" -v s="$south" -v n="$north" \
        -v side="$maxSide" 'BEGIN {
            pad = (e - w > n - s ? e - w : n - s) * 0.08; if (pad < 0.1) pad = 0.1;
            w -= pad; e += pad; s -= pad; n += pad;
            aspect = (n - s) / ((e - w) * cos((s + n) / 2 * 3.14159265 / 180));
            if (aspect <= 1) { W = side; H = int(side * aspect + 0.5) } else { H = side; W = int(side / aspect + 0.5) }
            printf "%.4f %.4f %.4f %.4f %d %d\n", w, e, s, n, W, H }')
    wInch=$(awk -v p="$width" -v d="$dpi" 'BEGIN {printf "%.4f", p / d}')
    hInch=$(awk -v p="$height" -v d="$dpi" 'BEGIN {printf "%.4f", p / d}')
    region=$west/$east/$south/$north
    # Classic mode with the page exactly the map's size and no cropping: pixel (0,0) is the north-west corner.
    gmt pscoast -R"$region" -JX"${wInch}i/${hInch}i" -X0 -Y0 --PS_MEDIA="${wInch}ix${hInch}i" --PS_PAGE_ORIENTATION=portrait \
        -Dl -Slightcyan -Gwhite -A500/0/1 -K > map.ps
    gmt pscoast -R -J -E"$all"+p0.6p,gray55 -O -K >> map.ps
    gmt pscoast -R -J -E"$code"+gcornsilk+p0.8p,gray20 -O -K >> map.ps
    gmt pscoast -R -J -Dl -W0.25p,steelblue -N1/0.6p,gray40 -A500/0/1 -O >> map.ps
    gmt psconvert map.ps -Tg -E"$dpi" -Fmap
    mv map.png "$out/$code.png"
    echo "$west $east $south $north $width $height" > "$out/$code.txt"
    echo "$province $code ${width}x${height}"
done
