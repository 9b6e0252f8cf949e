#!/usr/bin/env bash
# Runs the staged installation as a newcomer meets it: a demo radio (qm8300-radio on a
# pseudo-terminal, registered under a free COM number in the staged mysetup.ini and made the
# stored port) and the programming program QM_8300 on top. The radio stops when the program
# ends, and the settings file gets back the two lines the demo changed (also after Ctrl-C).
# Without a display the desktop program cannot run: say so and point to qm8300.
set -euo pipefail
stage=${1:-build/stage}
prog="$stage/V600"
settings="$stage/language/mysetup.ini"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<EOT
dev run: there is no display here (DISPLAY and WAYLAND_DISPLAY are both empty), so the
desktop program QM_8300 cannot open its window. The command-line tool qm8300 does the same
work without one, for example:
  $prog/qm8300 --help
  $prog/qm8300 new /tmp/new.dat && $prog/qm8300 show /tmp/new.dat
  $prog/qm8300-radio &                  # a demo radio; it prints its device, /dev/pts/N
  $prog/qm8300 read --port /dev/pts/N /tmp/radio.dat
  $prog/qm8300-radio --series S1,S2,S3 &   # a series of radios: kill -USR1 brings the next
  $prog/qm8300 write /tmp/new.dat --series --count 3 --port /dev/pts/N
EOT
    exit 1
fi

work=$(mktemp -d)
radio_pid=
com=
# The demo changes two lines of the settings file: comPort in [language] and the radio's COM
# key in [SerialPorts]. At the end, however it comes (the program closed, Ctrl-C, a kill),
# the radio is stopped (it frees its key) and both lines are put back as they were; a port
# the user picked in the program meanwhile stays.
[ -f "$settings" ] && cp "$settings" "$work/settings.before"

# The line of KEY in SECTION of FILE (names in any case), as it stands, line end included.
ini_line() { # FILE SECTION KEY
    [ -f "$1" ] || return 0
    SECTION=$2 KEY=$3 awk '
        { line = $0; sub(/\r$/, "", line) }
        line ~ /^[ \t]*\[/ {
            name = line; sub(/^[ \t]*\[/, "", name); sub(/\][ \t]*$/, "", name)
            inside = tolower(name) == tolower(ENVIRON["SECTION"]); next
        }
        inside && index(line, "=") {
            key = substr(line, 1, index(line, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", key)
            if (tolower(key) == tolower(ENVIRON["KEY"])) { print $0; exit }
        }' "$1"
}

restore_settings() {
    [ -n "$com" ] && [ -f "$settings" ] || return 0
    local had_section=0
    grep -qi '^[[:space:]]*\[SerialPorts\]' "$work/settings.before" 2>/dev/null && had_section=1
    PORT_LINE=$(ini_line "$work/settings.before" language comPort) \
    COM_LINE=$(ini_line "$work/settings.before" SerialPorts "COM$com") \
    COM=$com HAD_SECTION=$had_section awk '
        function flush() { if (held != "") { print held; held = "" } }
        { line = $0; sub(/\r$/, "", line) }
        line ~ /^[ \t]*\[/ {
            held = ""
            name = line; sub(/^[ \t]*\[/, "", name); sub(/\][ \t]*$/, "", name)
            section = tolower(name)
            # A [SerialPorts] the demo radio added goes again when nothing else is in it.
            if (section == "serialports" && !ENVIRON["HAD_SECTION"]) { held = $0; next }
            print; next
        }
        index(line, "=") {
            key = substr(line, 1, index(line, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", key)
            value = substr(line, index(line, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", value)
            if (section == "language" && tolower(key) == "comport" && value == ENVIRON["COM"]) {
                if (ENVIRON["PORT_LINE"] != "") print ENVIRON["PORT_LINE"]
                next
            }
            if (section == "serialports" && tolower(key) == "com" ENVIRON["COM"]) {
                if (ENVIRON["COM_LINE"] != "") { flush(); print ENVIRON["COM_LINE"] }
                next
            }
        }
        { flush(); print }' "$settings" >"$settings.demo" &&
        chmod --reference="$settings" "$settings.demo" && mv -f "$settings.demo" "$settings"
}

cleanup() {
    if [ -n "$radio_pid" ]; then
        kill "$radio_pid" 2>/dev/null || true
        wait "$radio_pid" 2>/dev/null || true
    fi
    restore_settings || echo "dev run: could not restore $settings" >&2
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The lowest COM number that no key of the settings file names: every port that has a number
# has it there (a device that is away keeps its number), and a port without one yet gets a
# free number when a program first lists it. (Listing the ports here would number them in
# the file, a change the demo has no business making.)
used=$(sed -n 's/^[[:space:]]*[Cc][Oo][Mm]\([0-9][0-9]*\)[[:space:]]*=[[:space:]]*[^[:space:]].*/\1/p' \
    "$settings" 2>/dev/null || true)
c=1
while grep -qx "$c" <<<"$used"; do
    c=$((c + 1))
done

# The demo radio holds the factory channel plan and answers at the real line rate. It is a
# series of radios, as a dealer meets them: three seconds after a radio has been written (and
# read back) the operator takes it away and the next one comes, with the next serial number,
# so Program > Write to Series of Radios... can be tried (a plain read or write works as ever,
# the next read after a write meets the next radio).
"$prog/qm8300" pack "$prog/Init/0_QM-8300.dat" "$work/radio.img" >/dev/null
com=$c
"$prog/qm8300-radio" --image "$work/radio.img" --pace \
    --series 2026121300000001 --swap-after 3000 \
    --register-ini "$settings" --com "$com" >"$work/device" 2>"$work/radio.log" &
radio_pid=$!
for _ in $(seq 100); do
    [ -s "$work/device" ] && break
    kill -0 "$radio_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/device" ]; then
    echo "dev run: the demo radio did not start:" >&2
    cat "$work/radio.log" >&2
    exit 1
fi
# The program starts with the demo radio as its port (Setup > Communication Port shows it).
# (The key's spelling and the line's end stay as they were.)
sed -i "s/^\([[:space:]]*[Cc][Oo][Mm][Pp][Oo][Rr][Tt][[:space:]]*=\)[^\r]*/\1$com/" "$settings"
echo "dev run: demo radios on $(head -n 1 "$work/device") as COM$com (a series: the next radio" \
    "comes 3 s after one was written); starting QM_8300"

status=0
"$prog/QM_8300" || status=$?
echo "dev run: QM_8300 ended; stopping the demo radio"
exit "$status"
