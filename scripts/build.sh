#!/usr/bin/env bash
# Configures and builds into the folder given (default: build); KORVANEL_TARGET builds that
# target alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# Several builds may share the machine: start no more compilers than memory holds (about
# 1 GB each), and none while the load is above twice the number of cores.
jobs=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( avail_kb / 1048576 ))
[ "$by_memory" -lt 1 ] && by_memory=1
[ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
cmake --build "$root/$dir" ${KORVANEL_TARGET:+--target "$KORVANEL_TARGET"} -j"$jobs" -- -l"$(( $(nproc) * 2 ))"
