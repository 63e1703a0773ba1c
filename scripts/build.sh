#!/usr/bin/env bash
# Configures and builds the module (Release with debug info) in a build
# folder, ./build unless another is given; further arguments go to cmake.
# VRX_JOBS limits the parallel compile jobs (all cores by default);
# VRX_TARGETS names the targets to build (every one by default).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
shift || true
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# Globbed sources and AUTOMOC: make moc look again at every header, so a
# Q_OBJECT added to an existing file is never missed in an old build folder.
find "$folder" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$folder" --parallel "${VRX_JOBS:-$(nproc)}" ${VRX_TARGETS:+--target $VRX_TARGETS}
