#!/usr/bin/env bash
# The main window and each editor window of the desktop program, in English and Chinese,
# walked through AT-SPI as a screen reader sees them: no control a user acts on is unnamed.
# The program runs on a virtual display of its own (Xvfb) in a private D-Bus session with its own
# accessibility bus, from a temporary copy of the staged installation.
#   accessible_names_test.sh STAGE_FOLDER VERSION_FOLDER_NAME
set -uo pipefail
stage=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
status=0
xvfb_pid=
stop_display() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}
trap 'stop_display; rm -rf "$work"' EXIT
for language in en zh; do
    install="$work/$language"
    cp -r "$stage" "$install"
    number=1
    [ "$language" = zh ] && number=2
    printf '[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nCurrentLanguage=%s\r\n' "$number" \
        >"$install/language/mysetup.ini"
    home="$work/home-$language"
    mkdir -p -m 700 "$home"
    # Xvfb picks a free display itself and tells its number (no race with other tests).
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display-$language" \
        2>/dev/null &
    xvfb_pid=$!
    until [ -s "$work/display-$language" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
    number=$(head -n1 "$work/display-$language")
    display=":$number"
    until [ -S "/tmp/.X11-unix/X$number" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb ended at the start" >&2; exit 1; }
        sleep 0.1
    done
    DISPLAY=$display HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
        dbus-run-session -- /usr/bin/python3 "$here/walk_accessible_names.py" \
        "$install/$version/QM_8300" "$language" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2) ||
        status=1
    stop_display
done
exit $status
