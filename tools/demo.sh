#!/usr/bin/env bash
# Runs the staged installation. Until the desktop program is complete this shows the
# command-line tool on a new document.
set -euo pipefail
stage=${1:-build/stage}
prog="$stage/V600"
out=$(mktemp -d)
"$prog/qm8300" new "$out/new.dat"
"$prog/qm8300" show "$out/new.dat"
