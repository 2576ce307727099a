#!/usr/bin/env bash
# Builds the .deb from the test build, validates it, installs it on this machine, runs the installed program
# from its installed location, and purges it again. Needs root (apt). Run after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
bash scripts/install-deps.sh package
cmake --build "$build"
rm -f "$build"/pluvane_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/pluvane_*.deb)
echo "Package: $deb"

desktop-file-validate packaging/example.pluvane.Pluvane.desktop
appstreamcli validate --no-net "$build"/packaging/example.pluvane.Pluvane.metainfo.xml
# Errors fail; the warnings left are named and justified in the README.
lintian --fail-on error --suppress-tags-from-file packaging/lintian-accepted "$deb"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q pluvane >/dev/null' EXIT
dpkg -L pluvane
home=$(mktemp -d)
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    /usr/bin/pluvane-calc report --province 北京 --city 北京 --P 2 --t 10
QT_QPA_PLATFORM=offscreen "$build"/tests/tst_installedprogram
# The spreadsheet module loads from /usr/lib/pluvane: a text file named .xlsx gets as far as its format check.
printf 'P,5\n2,11.4\n' > "$home/表.xlsx"
said=$(/usr/bin/pluvane-calc fit --table "$home/表.xlsx" --unit H 2>&1 || true)
if [[ "$said" != *"文件不是 XLSX 或 ODS 电子表格"* ]]; then
  echo "The installed spreadsheet module did not load: $said" >&2
  exit 1
fi
# So does the fitting module: a four-point table fits.
printf 'P,5,10,20,40\n2,10,14,19,25\n' > "$home/表.csv"
said=$(/usr/bin/pluvane-calc fit --table "$home/表.csv" --unit H --form single 2>&1) || {
  echo "The installed fitting module did not fit: $said" >&2
  exit 1
}
# And the PDF module: pluvane-calc writes a 计算书 through it.
HOME=$home /usr/bin/pluvane-calc report --province 北京 --city 北京 --P 2 --t 10 --pdf "$home/计算书.pdf" >/dev/null
if ! head -c 5 "$home/计算书.pdf" | grep -q '%PDF-'; then
  echo "The installed PDF module wrote no PDF" >&2
  exit 1
fi
rm -rf "$home"
