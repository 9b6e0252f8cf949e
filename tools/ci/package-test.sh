#!/usr/bin/env bash
# The Debian package as a user meets it: builds it (./dev package: dpkg-buildpackage, tests
# included), checks it with lintian (any error or warning fails), installs it into this
# machine with apt-get, runs the installed programs from the PATH (qm8300 new/show, both
# desktop programs offscreen), purges it and checks that nothing of it is left.
# Run as root (CI) or as a user with sudo. A package already installed is removed first.
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
passed=0
failed=0
check() { # check DESCRIPTION COMMAND...
    local what=$1; shift
    if "$@"; then
        passed=$((passed + 1)); echo "package-test: ok: $what"
    else
        failed=$((failed + 1)); echo "package-test: FAILED: $what" >&2
    fi
}

# package-test.sh [DEB]: a package already built is checked as it is.
if [ $# -ge 1 ]; then
    deb=$1
else
    ./dev package
    deb=$(ls -t build/qm8300_*_*.deb | head -n1)
fi
echo "package-test: $deb, $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --info "$deb" | sed -n 's/^ *\(Package\|Version\|Architecture\|Depends\|Recommends\|Installed-Size\):/package-test:   \1:/p'
# Informational and pedantic tags are fixed or overridden with a reason
# (debian/qm8300.lintian-overrides); they are shown, errors and warnings fail.
check "lintian finds no error or warning" \
    bash -c "set -o pipefail; lintian -I --pedantic --fail-on error,warning '$deb' | sed 's/^/package-test:   lintian: /'"
check "the dependencies come from the shared libraries" \
    bash -c "dpkg-deb --field '$deb' Depends | grep -q 'libqt6serialport6' && dpkg-deb --field '$deb' Depends | grep -q 'libc6'"

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

if dpkg-query -W -f='${Status}' qm8300 2>/dev/null | grep -q "install ok installed"; then
    "${sudo[@]}" dpkg -r qm8300 >/dev/null
fi
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
dpkg -L qm8300 >"$work/files"

# A user of its own: settings and backups land in this temporary home, not in root's.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
cd "$work"

tree=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qm8300
export tree
check "qm8300 is on the PATH and leads into $tree by a relative link" \
    bash -c '[ "$(command -v qm8300)" = /usr/bin/qm8300 ] && [ "$(readlink -f /usr/bin/qm8300)" = "$tree/V600/qm8300" ] &&
             [[ "$(readlink /usr/bin/qm8300)" != /* ]]'
check "qm8300 new writes a data file of 14531 bytes" \
    bash -c 'qm8300 new new.dat && [ "$(stat -c %s new.dat)" = 14531 ]'
check "qm8300 show reads it back" bash -c 'qm8300 show new.dat >show.txt && grep -q "KT41" show.txt'
check "the settings are the user's copy, the installation is left as installed" \
    bash -c '[ -f "$XDG_CONFIG_HOME/QM_8300/mysetup.ini" ] && [ -z "$(dpkg --verify qm8300)" ]'

check "the menu entries, their icon and the metainfo are there and pass their validators" bash -c \
    'desktop-file-validate /usr/share/applications/org.qm8300.QM_8300*.desktop &&
     appstreamcli validate --no-net --strict /usr/share/metainfo/org.qm8300.QM_8300.metainfo.xml &&
     [ -f /usr/share/icons/hicolor/scalable/apps/org.qm8300.QM_8300.svg ]'
check "a data file is known to the desktop as application/x-qm8300-data" \
    bash -c 'gio info -a standard::content-type new.dat | grep -q "application/x-qm8300-data"'
check "the desktop opens data files with QM_8300" \
    bash -c '[ "$(gio mime application/x-qm8300-data 2>/dev/null | sed -n "s/^Default application.*: //p")" = org.qm8300.QM_8300.desktop ] ||
             gio mime application/x-qm8300-data | grep -q org.qm8300.QM_8300.desktop'
check "the manual pages, the bash completion and the package's documents are installed" \
    bash -c 'man -w qm8300 >/dev/null && man -w QM_8300 >/dev/null && man -w QM_8300Svc >/dev/null &&
             [ -f /usr/share/bash-completion/completions/qm8300 ] &&
             [ -f /usr/share/doc/qm8300/copyright ] && [ -f /usr/share/doc/qm8300/changelog.gz ] &&
             [ -f /usr/share/doc/qm8300/README.Debian ]'
check "qm8300 --version names the package's version and the licence" \
    bash -c '[ "$(qm8300 --version | head -n 1)" = "qm8300 $(dpkg-query -W -f="\${Version}" qm8300)" ] &&
             qm8300 --version | grep -q GPL-3.0-or-later'
check "the desktop programs answer --version" \
    bash -c 'QM_8300 --version | grep -q "^QM_8300 " && QM_8300Svc --version | grep -q "^QM_8300Svc "'

# The desktop programs: they must start and still run after a few seconds; timeout ends them
# (exit status 124: they were still running).
for program in QM_8300 QM_8300Svc; do
    check "$program starts offscreen and keeps running" \
        bash -c "QT_QPA_PLATFORM=offscreen timeout 5 $program >$program.log 2>&1; [ \$? -eq 124 ]"
done
check "QM_8300 starts with a data file" \
    bash -c 'QT_QPA_PLATFORM=offscreen timeout 5 QM_8300 new.dat >open.log 2>&1; [ $? -eq 124 ]'
check "no installed program is left running" \
    bash -c '! ls -l /proc/[0-9]*/exe 2>/dev/null | grep -q " -> $tree/"'
check "the installation is still as installed" bash -c '[ -z "$(dpkg --verify qm8300)" ]'

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq qm8300 >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
check "the package is gone from dpkg's list" bash -c '! dpkg-query -W -f="\${Status}" qm8300 2>/dev/null | grep -q installed'
left=()
while read -r path; do
    # Folders the system shares (/usr/bin, /usr/share/...) stay; every file and link goes.
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        case "$path" in "$tree"* | /usr/share/doc/qm8300*) [ -e "$path" ] && left+=("$path") ;; esac
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$work/files"
check "nothing of the package is left (${left[*]:-})" [ ${#left[@]} -eq 0 ]
check "$tree is gone" [ ! -e "$tree" ]

echo "package-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
