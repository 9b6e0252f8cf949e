#!/usr/bin/env bash
# The desktop files of the package: the menu entries and the metainfo pass their validators,
# they name programs and an icon the installation has, and the MIME type recognises a data
# file made by qm8300 new while other .dat files keep their own type.
#   desktop_files_test.sh SOURCE_DESKTOP_FOLDER PROGRAM_FOLDER
set -uo pipefail
src=$1
programs=$2
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

for entry in "$src"/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$programs/$exec_program" ] || fail "$entry starts $exec_program, which the installation lacks"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$src/$icon.svg" ] || fail "$entry shows icon $icon, which is not there"
    grep -q '^Name\[zh_CN\]=' "$entry" && grep -q '^Comment\[zh_CN\]=' "$entry" &&
        grep -q '^GenericName\[zh_CN\]=' "$entry" || fail "$entry lacks a Chinese text"
done
grep -qx 'MimeType=application/x-qm8300-data;' "$src/org.qm8300.QM_8300.desktop" ||
    fail "QM_8300's entry does not open the data file type"
appstreamcli validate --no-net --strict "$src"/*.metainfo.xml || fail "appstreamcli validate"
xmllint --noout "$src"/*.svg || fail "the icon is no well-formed SVG"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime/packages" "$work/home"
cp /usr/share/mime/packages/freedesktop.org.xml "$src/qm8300-data.xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" || fail "update-mime-database refuses the MIME type"
typeof() {
    XDG_DATA_DIRS=$work/share XDG_DATA_HOME=$work/home gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
ASAN_OPTIONS=detect_leaks=0 "$programs/qm8300" new "$work/radio.dat" || fail "qm8300 new"
printf 'some other program\nstores text here\n' >"$work/notes.dat"
printf 'V600 settings of another program\n' >"$work/other-v600.dat"
head -c 14531 /dev/zero >"$work/zeros.dat"
# A data file with another current group and other channel counts is still one.
cp "$work/radio.dat" "$work/group-f.dat"
printf '\x05\x00\x3c\x00' | dd of="$work/group-f.dat" bs=1 seek=4 conv=notrunc status=none
for data in radio.dat group-f.dat; do
    [ "$(typeof "$work/$data")" = application/x-qm8300-data ] ||
        fail "the data file $data is $(typeof "$work/$data")"
done
for other in notes.dat other-v600.dat zeros.dat; do
    [ "$(typeof "$work/$other")" != application/x-qm8300-data ] || fail "$other is taken for a data file"
done
exit $failed
