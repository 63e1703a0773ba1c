#!/usr/bin/env bash
# Installs what the module needs, builds it, creates the demo databases of
# one municipality (exercise 2017) and starts the module on them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
./build/tools/vrx_demo_data "$PWD/demo" "$PWD/build/app"
if [ -x build/app/vrxqz ]; then
  exec ./build/app/vrxqz ok 1 DEMO
fi
echo "Demo databases created in $PWD/demo."
