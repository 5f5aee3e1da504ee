#!/usr/bin/env bash
# Sets up a Debian machine (packages), builds everything and runs every test with ctest.
# Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
q582_install_packages
q582_build "$root" -DQ582_WERROR=ON
cd "$root/build"
ctest -j "$(nproc)" --output-on-failure --timeout 600
