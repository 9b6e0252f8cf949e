#!/usr/bin/env bash
# The main window and each editor window of the desktop program, in English and Chinese,
# walked through AT-SPI as a screen reader sees them: no control a user acts on is unnamed.
# The program runs on a virtual display (Xvfb) in a private D-Bus session with its own
# accessibility bus, from a temporary copy of the staged installation.
#   accessible_names_test.sh STAGE_FOLDER VERSION_FOLDER_NAME
set -uo pipefail
stage=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for language in en zh; do
    install="$work/$language"
    cp -r "$stage" "$install"
    number=1
    [ "$language" = zh ] && number=2
    printf '[language]\r\nIsFirstRun=0\r\ncomPort=1\r\nCurrentLanguage=%s\r\n' "$number" \
        >"$install/language/mysetup.ini"
    mkdir -p -m 700 "$work/home-$language"
    HOME="$work/home-$language" XDG_CONFIG_HOME="$work/home-$language/.config" \
        XDG_DATA_HOME="$work/home-$language/.local/share" XDG_RUNTIME_DIR="$work/home-$language" \
        xvfb-run -a -s "-screen 0 1366x768x24" \
        dbus-run-session -- /usr/bin/python3 "$here/walk_accessible_names.py" \
        "$install/$version/QM_8300" "$language" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2) ||
        status=1
done
exit $status
