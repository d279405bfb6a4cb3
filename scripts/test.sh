#!/usr/bin/env bash
# Builds everything and runs every test. With --sanitize the build goes to build-asan
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DKORVANEL_SANITIZE=ON)
fi
"$root/scripts/build.sh" "$dir" "${flags[@]}"
cd "$root/$dir"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
ctest --output-on-failure -j"$(nproc)"
