#!/usr/bin/env bash
# The manual pages of the three programs: each formats without a warning, shows its name and
# a date (YYYY-MM-DD) in its footer, and tells how to reach the serial port (group dialout).
#   man_pages_test.sh PAGE...
set -uo pipefail
export LC_ALL=C.UTF-8
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }
(($#)) || { echo "usage: man_pages_test.sh PAGE..." >&2; exit 2; }

for page in "$@"; do
    name=$(basename "$page" .1)
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$name: groff warns: $warnings"
    text=$(MANWIDTH=100 man -l "$page" 2>/dev/null | col -b)
    [ -n "$text" ] || { fail "$name: man cannot show the page"; continue; }
    grep -q "^NAME" <<<"$text" && grep -A1 "^NAME" <<<"$text" | grep -q "$name" ||
        fail "$name: the NAME section does not name the program"
    tail -n 3 <<<"$text" | grep -qE '(^|[[:space:]])[0-9]{4}-[0-9]{2}-[0-9]{2}([[:space:]]|$)' ||
        fail "$name: no date in the footer: $(tail -n 1 <<<"$text")"
    grep -q "dialout" <<<"$text" || fail "$name: the group dialout is not mentioned"
done
exit $failed
