#!/usr/bin/env bash
# Installs what the module needs, builds it, creates the demo databases of
# one municipality (exercise 2017) and starts the module on them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The program and the demo-data tool only: the tests are built by
# scripts/build.sh and scripts/test.sh.
VRX_TARGETS="vrxqz vrx_demo_data" bash scripts/build.sh
# A second run reuses the demo databases (delete demo/ to start afresh); they
# are rebuilt only when one of them or the settings beside the program is missing.
if [ ! -f demo/ARQ2017/ZENT2017.FDB ] || [ ! -f demo/CODLIB/VRX_PCASP.FDB ] || [ ! -f build/app/ZENT.INI ]; then
  ./build/tools/vrx_demo_data --force "$PWD/demo" "$PWD/build/app"
fi
# Launched as the accounting system's main module launches it: marker, user
# code, user name.
exec ./build/app/vrxqz ok 1 DEMO
