#!/usr/bin/env bash
# Installs what the build needs on Debian 12 when it is missing; with "fuzz" also clang and
# its libFuzzer and sanitizer runtimes.
set -euo pipefail
packages=(cmake g++ ninja-build pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev xdg-utils fonts-noto-cjk)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# Node.js and npm run the independent ADIF readers of the tests.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Run as root first:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
# The ADIF readers, at the versions and checksums of their lock file, installed beside it from
# the npm registry without running any install script.
adif="$(cd "$(dirname "$0")/.." && pwd)/tests/adif_check"
if [ ! -f "$adif/node_modules/.package-lock.json" ] ||
  [ "$adif/package-lock.json" -nt "$adif/node_modules/.package-lock.json" ]; then
  npm ci --prefix "$adif" --ignore-scripts --no-audit --no-fund --loglevel=error >&2
fi
