#!/usr/bin/env bash
# Reads the same 200 000-row workbook with bench_sheet and with openpyxl's
# read-only mode, in this run, and prints both times and the ratios. On a
# shared machine the processor-time ratio is the steadier of the two.
# Usage: bench/sheet/compare.sh BUILD_DIR   (configured with -DLNOTA_BUILD_BENCH=ON)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: compare.sh BUILD_DIR}"
workbook="$build/bench/sheet/receivers-200k.xlsx"
[ -f "$workbook" ] || /usr/bin/python3 "$here/make_workbook.py" "$workbook"

json="$(LNOTA_BENCH_XLSX="$workbook" "$build/bench/sheet/bench_sheet" \
        --benchmark_repetitions=3 --benchmark_format=json 2>/dev/null)"
read -r ours_wall ours_cpu rows_per_s <<<"$(printf '%s' "$json" | /usr/bin/python3 -c '
import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "median"]
print("%.3f %.3f %.0f" % (runs[0]["real_time"] / 1000.0, runs[0]["cpu_time"] / 1000.0, runs[0]["rows_per_s"]))')"
read -r theirs_wall theirs_cpu cells <<<"$(/usr/bin/python3 "$here/openpyxl_read.py" "$workbook")"
echo "lnota_sheet:        wall ${ours_wall} s  cpu ${ours_cpu} s  (${rows_per_s} rows/s, median of 3)"
echo "openpyxl read-only: wall ${theirs_wall} s  cpu ${theirs_cpu} s  (${cells} cells)"
/usr/bin/python3 -c "print('ratio: %.1fx faster by wall clock, %.1fx by processor time' % ($theirs_wall / $ours_wall, $theirs_cpu / $ours_cpu))"
