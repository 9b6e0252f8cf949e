#!/usr/bin/env bash
# Runs the staged installation as a newcomer meets it: a demo radio (qm8300-radio on a
# pseudo-terminal, registered under a free COM number in the staged mysetup.ini and made the
# stored port) and the programming program QM_8300 on top. The radio stops when the program
# ends. Without a display the desktop program cannot run: say so and point to qm8300.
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
EOT
    exit 1
fi

work=$(mktemp -d)
radio_pid=
cleanup() {
    if [ -n "$radio_pid" ]; then
        kill "$radio_pid" 2>/dev/null || true
        wait "$radio_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The lowest COM number that no present port uses.
used=$("$prog/qm8300" ports 2>/dev/null | sed -n 's/^COM\([0-9][0-9]*\).*/\1/p')
com=1
while grep -qx "$com" <<<"$used"; do
    com=$((com + 1))
done

# The demo radio holds the factory channel plan and answers at the real line rate.
"$prog/qm8300" pack "$prog/Init/0_QM-8300.dat" "$work/radio.img" >/dev/null
"$prog/qm8300-radio" --image "$work/radio.img" --pace \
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
sed -i "s/^[[:space:]]*[Cc][Oo][Mm][Pp][Oo][Rr][Tt][[:space:]]*=.*/comPort=$com/" "$settings"
echo "dev run: demo radio on $(head -n 1 "$work/device") as COM$com; starting QM_8300"

status=0
"$prog/QM_8300" || status=$?
echo "dev run: QM_8300 ended; stopping the demo radio"
exit "$status"
