#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang into build-fuzz and runs each for SECONDS (default
# 20) on a copy of its seeds from tests/fuzz/corpus; any finding fails. Harness names
# (zlo, ccc_bin, ...) choose some; the default is all of them.
#   ./scripts/fuzz.sh              every harness, 20 s each (as CI runs them)
#   ./scripts/fuzz.sh 3600 zlo     the zLog binary log harness for an hour
# A finding's input is kept as build-fuzz/findings/<harness>/crash-*; reproduce it with
#   build-fuzz/tests/fuzz/<harness>_fuzz FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
"$root/scripts/deps.sh" fuzz
CXX=clang++ KORVANEL_TARGET=korvanel_fuzzers "$root/scripts/build.sh" build-fuzz -DKORVANEL_FUZZ=ON
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/*_fuzz.cpp; do
    n=$(basename "$f" .cpp)
    harnesses+=("${n%_fuzz}")
  done
fi
# The harnesses' folders go in memory where the machine has it (the program syncs each file
# it writes) and are removed with the rest, also after a finding.
if [ -d /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
# Two frames of each allocation's stack make a run cheaper; a finding's input run again as
# shown at the top gives them all.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=2}"
failed=0
passed=0
for h in "${harnesses[@]}"; do
  corpus="$work/$h"
  findings="$root/build-fuzz/findings/$h"
  mkdir -p "$corpus" "$findings"
  cp -r "$root/tests/fuzz/corpus/$h/." "$corpus"/ 2>/dev/null || true
  log="$work/$h.log"
  if "$root/build-fuzz/tests/fuzz/${h}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" \
    >"$log" 2>&1; then
    passed=$((passed + 1))
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    cov=$(sed -n -E 's/^#[0-9]+[[:space:]]+DONE .*(cov: [0-9]+ ft: [0-9]+).*/\1/p' "$log")
    echo "fuzz $h: ${rate} inputs/s, ${cov}"
  else
    failed=$((failed + 1))
    echo "fuzz $h: FINDING"
    tail -60 "$log"
  fi
done
echo "fuzz: ${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ]
