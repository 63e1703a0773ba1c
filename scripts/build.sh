#!/usr/bin/env bash
# Configures and builds the module in ./build (Release with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Globbed sources and AUTOMOC: make moc look again at every header, so a
# Q_OBJECT added to an existing file is never missed in an old build folder.
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build --parallel "$(nproc)"
