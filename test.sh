#!/usr/bin/env bash
# Builds everything and runs every test under Wine, headless.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
export BUILD_DIR=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
cd "$BUILD_DIR"
# As many tests at once as the machine has processors (at least four: the
# end-to-end tests spend much of their time in the programs' own waits).
jobs=${TEST_JOBS:-$(nproc)}
[ -n "${TEST_JOBS:-}" ] || [ "$jobs" -ge 4 ] || jobs=4
# One Wine prefix, with a server of its own, for each test that runs at once
# (scripts/wine-env.sh): ctest hands them out as the resource "wineprefix"
# (an entry whose slot another run in this tree holds takes a free one).
slots=
for ((i = 1; i <= jobs; i++)); do slots+="${slots:+,}{\"id\":\"$i\",\"slots\":1}"; done
printf '{"version":{"major":1,"minor":0},"local":[{"wineprefix":[%s]}]}\n' "$slots" >test-prefixes.json
# A name that matches no entry (a test program split into entries is named
# <name>_<i>of<n>) fails the run instead of passing it with nothing run.
ctest --output-on-failure --no-tests=error -j"$jobs" --resource-spec-file test-prefixes.json "$@"
