#!/usr/bin/env bash
# Checks the habits CI enforces: every tracked C++ file in the layout of
# .clang-format, and no finding of .clang-tidy's checks in the module's
# sources (the tests and benchmarks aside), analysed over the compile
# commands of a build folder (./build unless another is given).
#   bash scripts/lint.sh format        # the layout only, no build needed
#   bash scripts/lint.sh tidy [build]  # the checks only
#   bash scripts/lint.sh [build]       # both
set -euo pipefail
cd "$(dirname "$0")/.."

format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

tidy() {
  local folder="$1"
  [ -f "$folder/compile_commands.json" ] || { echo "No $folder/compile_commands.json: build first" >&2; exit 2; }
  # One clang-tidy per file, as many at once as VRX_JOBS (all cores by
  # default); its count of the warnings it suppressed in library headers is
  # left out.
  git ls-files -z '*.cpp' ':!tests/' ':!bench/' |
    xargs -0 -n1 -P"${VRX_JOBS:-$(nproc)}" bash -c '
      out="$(clang-tidy -p "$0" --quiet --warnings-as-errors="*" "$1" 2>&1)" && status=0 || status=$?
      [ -z "$out" ] || grep -Ev "^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$" <<<"$out" || true
      exit "$status"' "$folder"
}

case "${1:-}" in
  format) format ;;
  tidy) tidy "${2:-build}" ;;
  *) format; tidy "${1:-build}" ;;
esac
