#!/usr/bin/env bash
# qm8300's manual page and bash completion, as made by the build from the command table:
# the page formats without a warning and names every command of "qm8300 --help" and every
# option of each command's help; the completion completes commands, options and values.
#   cli_docs_test.sh DOCS_FOLDER PROGRAM_FOLDER
set -uo pipefail
docs=$(realpath "$1")
qm8300=$(realpath "$2")/qm8300
export ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

warnings=$(groff -man -Tutf8 -ww -z "$docs/qm8300.1" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
page=$(MANWIDTH=100 man -l "$docs/qm8300.1" 2>/dev/null | col -b)
[ -n "$page" ] || fail "man cannot show the page"
commands=$("$qm8300" --help | sed -n '/^Commands:/,/^$/p' | awk 'NF>1 {print $1}')
[ -n "$commands" ] || fail "qm8300 --help lists no command"
for c in $commands; do
    grep -q "^   $c\$" <<<"$page" || fail "the page has no section for $c"
    for option in $("$qm8300" "$c" --help | grep -o -- '--[a-z]\+' | sort -u); do
        grep -q -- "qm8300 $c .*$option\|$option" <<<"$page" || fail "the page lacks $option of $c"
    done
done
grep -q -- "--version" <<<"$page" || fail "the page lacks --version"

# Completion: "words so far|expected completions" (the last word is the one completed).
# shellcheck disable=SC1090
source "$docs/qm8300.bash-completion"
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _qm8300
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
cd "$(mktemp -d)" || exit 1
touch radio.dat radio.img
while IFS='|' read -r words expected; do
    read -r -a w <<<"$words"
    [[ $words == *" " ]] && w+=("")
    got=$(complete_words "${w[@]}")
    [ "$got" = "$expected" ] || fail "completing '$words': '$got', expected '$expected'"
done <<'EOT'
qm8300 wr|write
qm8300 --v|--version
qm8300 p|pack ports print
qm8300 new --|--band --help
qm8300 new --band |0 1
qm8300 write --b|--backup
qm8300 help sh|show
qm8300 show ra|radio.dat radio.img
qm8300 read --retry |
EOT

# Completing --port lists the ports and leaves the settings file alone: a copy of qm8300 in an
# installation of its own (new system ports would otherwise get their numbers stored there).
inst=$(mktemp -d)
version=$(basename "$2")
mkdir -p "$inst/$version" "$inst/language"
cp "$qm8300" "$inst/$version/qm8300" || fail "cannot copy $qm8300"
printf '[language]\r\nIsFirstRun=0\r\ncomPort=1\r\n' >"$inst/language/mysetup.ini"
cp "$inst/language/mysetup.ini" "$inst/before.ini"
got=$(complete_words "$inst/$version/qm8300" read --port "")
cmp -s "$inst/before.ini" "$inst/language/mysetup.ini" ||
    fail "completing --port changed mysetup.ini: $(cat -A "$inst/language/mysetup.ini")"
expected=$("$inst/$version/qm8300" ports --list-only 2>/dev/null | cut -d' ' -f1 | sort |
    tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$expected" ] || fail "completing --port: '$got', expected '$expected'"
cmp -s "$inst/before.ini" "$inst/language/mysetup.ini" ||
    fail "ports --list-only changed mysetup.ini"
rm -rf "$inst"
exit $failed
