#!/usr/bin/env bash
# Reads the same 200 000-row workbook with bench_sheet and with openpyxl's
# read-only mode, in this run, and prints both times and the ratio.
# Usage: bench/sheet/compare.sh BUILD_DIR   (configured with -DLNOTA_BUILD_BENCH=ON)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: compare.sh BUILD_DIR}"
workbook="$build/bench/sheet/receivers-200k.xlsx"
[ -f "$workbook" ] || /usr/bin/python3 "$here/make_workbook.py" "$workbook"

json="$(LNOTA_BENCH_XLSX="$workbook" "$build/bench/sheet/bench_sheet" \
        --benchmark_repetitions=3 --benchmark_format=json 2>/dev/null)"
ours="$(printf '%s' "$json" | /usr/bin/python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"]
print("%.3f %.0f" % (runs[0]["real_time"] / 1000.0, runs[0]["rows_per_s"]))')"
read -r ours_s rows_per_s <<<"$ours"
read -r theirs_s cells <<<"$(/usr/bin/python3 "$here/openpyxl_read.py" "$workbook")"
echo "lnota_sheet:        ${ours_s} s  (${rows_per_s} rows/s, median of 3)"
echo "openpyxl read-only: ${theirs_s} s  (${cells} cells)"
/usr/bin/python3 -c "print('ratio: %.1fx faster' % ($theirs_s / $ours_s))"
