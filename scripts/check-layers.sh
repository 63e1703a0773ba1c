#!/usr/bin/env bash
# Checks that every #include "folder/..." of the module's code stays within
# its layer:
#   platform/                        nothing above it
#   common/, pcasp/                  platform/ and themselves
#   export/, preparation/, annexes/  platform/, common/, pcasp/ and one
#                                    another, but never another one's screens
#   app/                             anything (the only place that may)
# A screen is a file pair whose header is named frm*, Frm*, TFrm*, Tfrm* or
# TF<capital>*, or declares a class deriving from QWidget, QDialog,
# QMainWindow or QFrame, or from a class named so.
# It also checks that no units include one another in a loop: a unit (a
# header with its source) that includes, directly or through others, a
# header of a unit that includes its own.
#
# Usage: check-layers.sh [folder]   checks the tree (the repository's by default)
#        check-layers.sh --self-test  shows that deliberately wrong includes fail
set -euo pipefail

readonly screen_name='^(frm|Frm|TFrm|Tfrm|TF[A-Z])'
readonly screen_base='class[^;{]*:[^;{]*public[[:space:]]+(Q(Widget|Dialog|MainWindow|Frame)|(frm|Frm|TFrm|Tfrm|TF[A-Z])[[:alnum:]_]*)\b'

allowed() {
    case "$1" in
        platform) echo "platform" ;;
        common) echo "platform common" ;;
        pcasp) echo "platform pcasp" ;;
        export | preparation | annexes) echo "platform common pcasp export preparation annexes" ;;
        app) echo "platform common pcasp export preparation annexes app" ;;
    esac
}

# Whether root/path (an included header) belongs to a screen.
is_screen() {
    local root="$1" path="$2"
    [[ "$(basename "$path")" =~ $screen_name ]] && return 0
    [ -f "$root/$path" ] && grep -Eq "$screen_base" "$root/$path"
}

# The module's sources, relative to root.
sources() {
    (cd "$1" && find platform common pcasp export preparation annexes app \
        -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
}

# Prints one loop of units per "loop:" line; nothing when there is none.
# Each pair "unit included-unit" goes to tsort, which names the units of
# every loop it has to break.
loops() {
    local root="$1" files
    mapfile -t files < <(sources "$root")
    [ "${#files[@]}" -gt 0 ] || return 0
    (cd "$root" && awk '
        FNR == 1 { unit = FILENAME; sub(/\.[^.\/]*$/, "", unit) }
        /^[ \t]*#[ \t]*include[ \t]+"[^"]*\/[^"]*\.h"/ {
            path = $0; sub(/^[^"]*"/, "", path); sub(/\.h".*$/, "", path)
            if (path != unit) print unit, path
        }' "${files[@]}") | sort -u | { tsort 2>&1 >/dev/null || true; } |
        awk '/input contains a loop/ { if (loop != "") print "loop:" loop; loop = ""; next }
             { sub(/^tsort: /, ""); loop = loop " " $0 }
             END { if (loop != "") print "loop:" loop }'
}

check() {
    local root="$1" failures=0 file layer target path
    while IFS= read -r file; do
        layer="${file%%/*}"
        while IFS= read -r path; do
            target="${path%%/*}"
            [ "$target" = "$path" ] && continue  # a file beside it, or a generated one
            if ! [[ " $(allowed "$layer") " == *" $target "* ]]; then
                echo "$file: $layer/ may not include $path"
                failures=$((failures + 1))
            elif [ "$target" != "$layer" ] && [ "$layer" != app ] &&
                [[ " export preparation annexes " == *" $target "* ]] && is_screen "$root" "$path"; then
                echo "$file: $layer/ may not include the screen $path"
                failures=$((failures + 1))
            fi
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$root/$file")
    done < <(sources "$root")
    local found
    found="$(loops "$root")"
    [ -z "$found" ] || echo "$found"
    if [ "$failures" -gt 0 ] || [ -n "$found" ]; then
        [ "$failures" -eq 0 ] || echo "check-layers: $failures include(s) cross a layer boundary" >&2
        [ -z "$found" ] || echo "check-layers: units include one another in a loop" >&2
        return 1
    fi
    echo "check-layers: every include stays within its layer, and no units include one another in a loop"
}

self_test() {
    local tree status=0
    tree="$(mktemp -d)"
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree"/{platform,common,pcasp,export,preparation,annexes,app}
    printf '#include "platform/A.h"\n' >"$tree/common/Ok.cpp"
    printf 'class TfrmTela : public QDialog {};\n' >"$tree/preparation/Tela.h"
    printf 'class Modulo {};\n' >"$tree/preparation/Modulo.h"
    printf '#include "preparation/Modulo.h"\n#include "common/Ok.h"\n' >"$tree/export/Ok.cpp"
    printf '#include "preparation/Tela.h"\n#include "annexes/frmAnexo.h"\n' >"$tree/app/Ok.cpp"
    check "$tree" >/dev/null || { echo "self-test: a sound tree was refused" >&2; status=1; }
    local wrong=(
        'platform/X.cpp|#include "common/Configuracao.h"'
        'common/X.cpp|#include "export/udmGeral.h"'
        'pcasp/X.cpp|#include "common/dm.h"'
        'export/X.cpp|#include "preparation/Tela.h"'
        'annexes/X.cpp|#include "export/frmGeraArquivoXML.h"'
        'export/X.cpp|#include "app/ProgramBegin.h"'
        'preparation/Modulo.cpp|#include "export/Ok.h"'
    )
    local case file line
    for case in "${wrong[@]}"; do
        file="${case%%|*}"
        line="${case#*|}"
        echo "$line" >"$tree/$file"
        if check "$tree" >/dev/null 2>&1; then
            echo "self-test: $file with $line passed" >&2
            status=1
        fi
        rm "$tree/$file"
    done
    [ "$status" -eq 0 ] && echo "check-layers self-test: ${#wrong[@]} wrong includes refused, the sound tree passed"
    return "$status"
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
else
    check "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
fi
