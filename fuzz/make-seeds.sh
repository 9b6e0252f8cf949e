#!/usr/bin/env bash
# make-seeds.sh QM8300 SEEDGEN PROGRAM_DIR SOURCE_DIR OUT
# The seed corpus of every fuzz target, into OUT/<target>/: data files written by
# "qm8300 new" (both bands) and the installation's templates, their images written by
# "qm8300 pack", their channels written by "qm8300 export" (every group, and group A alone),
# the same files cut short and made longer, and what qm-fuzz-seeds writes.
set -euo pipefail
qm8300=$1 seedgen=$2 program=$3 source=$4 out=$5
tmp="$out.new"
rm -rf "$tmp"
mkdir -p "$tmp"/{datafile_open,template_load,image_unpack,csv_import,work}
work="$tmp/work"

"$qm8300" new --band 0 "$work/new-band0.dat" >/dev/null
"$qm8300" new --band 1 "$work/new-band1.dat" >/dev/null
cp "$program"/Init/*.dat "$work/"
for dat in "$work"/*.dat; do
    name=$(basename "$dat" .dat)
    cp "$dat" "$tmp/datafile_open/$name.dat"
    cp "$dat" "$tmp/template_load/$name.dat"
    "$qm8300" pack "$dat" "$tmp/image_unpack/$name.img" >/dev/null
    # csv_import's input: an options byte (0: band 0, group A; 3: band 1, group B), the file.
    "$qm8300" export "$dat" "$work/$name.csv" >/dev/null
    "$qm8300" export "$dat" "$work/$name-A.csv" --group A >/dev/null
    { printf '\x00'; cat "$work/$name.csv"; } >"$tmp/csv_import/$name.csv"
    { printf '\x03'; cat "$work/$name.csv"; } >"$tmp/csv_import/$name-band1.csv"
    { printf '\x00'; cat "$work/$name-A.csv"; } >"$tmp/csv_import/$name-group-A.csv"
done
# Lengths around the exact one, from the first data file.
first="$work/new-band0.dat"
head -c 100 "$first" >"$tmp/datafile_open/short-100.dat"
head -c 14530 "$first" >"$tmp/datafile_open/short-by-one.dat"
{ cat "$first"; printf 'x'; } >"$tmp/datafile_open/long-by-one.dat"
head -c 14530 "$first" >"$tmp/template_load/short-by-one.dat"
{ cat "$first"; head -c 4096 "$first"; } >"$tmp/template_load/long.dat"
rm -rf "$work"

"$seedgen" "$tmp" "$source"
rm -rf "$out"
mv "$tmp" "$out"
touch "$out/.stamp"
