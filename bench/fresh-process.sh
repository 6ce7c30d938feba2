#!/usr/bin/env bash
# What a user meets: every command timed as a fresh process, beside the reference tools on the
# same content, at 10,000, 100,000 and 1,000,000 records. Prints the median wall time of RUNS
# runs (default 5) and the median peak resident memory (/usr/bin/time).
# Usage: bench/fresh-process.sh [BUILD_DIR]   (default build/release; RUNS=N changes the runs,
# RECORDS="10000 100000" the sizes)
# The files live in $LEXORIUM_BENCH_DATA, by default /tmp/lexorium-bench; a missing one, and the
# texts as UTF-8 lines (for grep) and the PO export (for msggrep), are made first.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/release}")
runs=${RUNS:-5}
sizes=(${RECORDS:-10000 100000 1000000})
data=${LEXORIUM_BENCH_DATA:-/tmp/lexorium-bench}
cli="$build/src/cli/lexorium-cli"
window="$build/bench/window_once"
pattern='щит радар'
# Find and replace: a word in about a third of the texts, and a regular expression that grep -P
# reads as ours does (no \b, \w or \s, which grep takes from ASCII and we from Unicode).
word=маяк
regex='корабл[а-яё]* [^ ]+'
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LEXORIUM_BENCH_DATA=$data QT_QPA_PLATFORM=offscreen

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# "seconds MiB": medians over the runs of the command given as one shell string.
measure() {
  local times=() peaks=() line
  for ((run = 0; run < runs; run++)); do
    line=$(/usr/bin/time -f '%e %M' -o "$out/time" sh -c "$1" >/dev/null 2>&1 && cat "$out/time") \
      || { echo "failed: $1" >&2; exit 1; }
    times+=("${line% *}")
    peaks+=("${line#* }")
  done
  printf '%s %s\n' "$(printf '%s\n' "${times[@]}" | median)" \
    "$(printf '%s\n' "${peaks[@]}" | median | awk '{ printf "%.0f", $1 / 1024 }')"
}

prepare() {
  local records=$1 file="$data/large-$1.dat"
  # The model benchmark writes the file and, through its grep reference, the texts as lines.
  [[ -f $file && -f $data/texts-$records.txt ]] \
    || "$build/bench/bench_model" --benchmark_filter="BM_Search_Rare_grep/$records/" \
         --benchmark_min_time=0 >/dev/null
  [[ -f $data/texts-$records.po ]] \
    || "$cli" export "$file" --format po -o "$data/texts-$records.po"
  [[ -f $data/large-reference-$records.dat ]] \
    || "$build/bench/bench_model" --benchmark_filter="BM_MatchReference/$records/" \
         --benchmark_min_time=0 >/dev/null
  # The merge's third file: an update of the generated one.
  [[ -f $data/large-update-$records.dat ]] \
    || "$build/bench/bench_model" --benchmark_filter="BM_MergeTrees/$records/" \
         --benchmark_min_time=0 >/dev/null
}

rows=(cat "grep -ci" "dd conv=fsync" msggrep info search copy "export json" textconv merge
      "window load" "window --root" "window + reference" sed "sed + copy" replace "grep -P -c"
      "regex find")
declare -A result
for records in "${sizes[@]}"; do
  prepare "$records"
  file="$data/large-$records.dat"
  texts="$data/texts-$records.txt"
  commands=(
    "cat '$file'"
    # grep's status 1 says it found nothing.
    "grep -ci '$pattern' '$texts' > '$out/grep.txt' || [ \$? = 1 ]"
    "dd if='$file' of='$out/dd.dat' bs=1M conv=fsync status=none"
    "msggrep -K -i -e '$pattern' '$data/texts-$records.po' -o '$out/found.po'"
    "'$cli' info '$file'"
    "'$cli' search '$file' '$pattern' > '$out/search.txt'"
    "'$cli' copy '$file' '$out/copy.dat'"
    "'$cli' export '$file' --format json -o - > '$out/export.json'"
    "'$cli' textconv '$file' > '$out/textconv.txt'"
    # The file as base, its reference as the translation, its update as the new version; the
    # merge's exit status 6 says it found conflicts.
    "'$cli' merge '$file' '$data/large-reference-$records.dat' '$data/large-update-$records.dat' -o '$out/merged.dat' > '$out/conflicts.txt' || [ \$? = 6 ]"
    "'$window' '$file'"
    "'$window' '$file' --root"
    "'$window' '$file' --reference '$data/large-reference-$records.dat'"
    "sed 's/$word/бакен/g' '$texts' > '$out/sed.txt'"
    "sed 's/$word/бакен/g' '$texts' > '$out/sed.txt' && '$cli' copy '$file' '$out/copy.dat'"
    "'$cli' replace '$file' $word бакен --case-sensitive -o '$out/replace.dat'"
    "grep -P -ci '$regex' '$texts' > '$out/grep.txt' || [ \$? = 1 ]"
    # Each match replaced by itself changes no text: a find over every text that lists nothing.
    "'$cli' replace '$file' '$regex' '\\0' --regex --dry-run"
  )
  for i in "${!rows[@]}"; do
    result["${rows[$i]},$records"]=$(measure "${commands[$i]}")
  done
  cmp -s "$file" "$out/copy.dat" || { echo "copy of $file differs" >&2; exit 1; }
  result["file MiB,$records"]=$(( $(stat -c %s "$file") / 1048576 ))
done

printf '%-16s' "s / peak MiB"
printf ' %20s' "${sizes[@]}"
printf '\n'
for row in "file MiB" "${rows[@]}"; do
  printf '%-16s' "$row"
  for records in "${sizes[@]}"; do
    read -r seconds peak <<<"${result[$row,$records]}"
    [[ -n $peak ]] && seconds="$seconds s / $peak"
    printf ' %20s' "$seconds"
  done
  printf '\n'
done
