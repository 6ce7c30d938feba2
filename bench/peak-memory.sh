#!/usr/bin/env bash
# Peak resident memory of `lexorium-cli copy` on each generated file, beside the file's size.
# Usage: bench/peak-memory.sh [BUILD_DIR]   (default build/release). The files live in
# $LEXORIUM_BENCH_DATA, by default /tmp/lexorium-bench; a missing one is generated first.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
data=${LEXORIUM_BENCH_DATA:-/tmp/lexorium-bench}
cli="$build/src/cli/lexorium-cli"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

printf '%-10s %12s %14s %7s\n' records "file KiB" "peak RSS KiB" ratio
for records in 10000 100000 1000000; do
  file="$data/large-$records.dat"
  if [[ ! -f $file ]]; then
    LEXORIUM_BENCH_DATA=$data "$build/bench/bench_model" \
      --benchmark_filter="BM_ReadFile_cat/$records/" --benchmark_min_time=0 >/dev/null
  fi
  size_kib=$(( $(stat -c %s "$file") / 1024 ))
  peak=$(/usr/bin/time -v "$cli" copy "$file" "$out/copy.dat" 2>&1 >/dev/null \
           | awk -F': ' '/Maximum resident set size/ {print $2}')
  cmp -s "$file" "$out/copy.dat" || { echo "copy of $file differs" >&2; exit 1; }
  printf '%-10s %12d %14d %7.2f\n' "$records" "$size_kib" "$peak" \
    "$(echo "$peak / $size_kib" | bc -l)"
done
