#!/usr/bin/env bash
# Configures (once) and builds the whole tree for Windows x86_64.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
# A warning in our own code fails this build (also in a tree that ./run.sh
# configured first, where it does not).
if ! grep -qx 'PROJECT_WARNINGS_AS_ERRORS:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$top" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DPROJECT_WARNINGS_AS_ERRORS=ON >/dev/null
fi
# BUILD_JOBS limits the parallel compiles (several trees building on one machine).
cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}" -- --no-print-directory
