#!/usr/bin/env bash
# Checks one of the files desktops read with the tool made for it; skipped
# (status 77) when that tool is not installed.
#
#   tests/packaging/validate.sh metainfo|desktop-entry|man-page SOURCE_DIR BUILD_DIR
set -uo pipefail
what="$1" source="$2" build="$3"

require() {
    command -v "$1" >/dev/null && return 0
    echo "SKIP: $1 is not installed (scripts/setup installs $2)" >&2
    exit 77
}

case "$what" in
metainfo)
    require appstreamcli appstream
    # Hints of the pedantic kind are not failures; warnings and errors are.
    appstreamcli validate --no-net "$source/cmake/org.tallymere.Tallymere.metainfo.xml"
    ;;
desktop-entry)
    require desktop-file-validate desktop-file-utils
    # It reports problems on its output, and fails only for errors: treat every
    # line it prints as one.
    said="$(desktop-file-validate "$source/cmake/tallymere.desktop" 2>&1)"
    status=$?
    [[ -n "$said" ]] && echo "$said"
    [[ $status -eq 0 && -z "$said" ]]
    ;;
man-page)
    require groff groff-base
    # The translations, as man(1) formats them for a UTF-8 terminal. groff breaks Japanese lines
    # only where the page marks it may (\: after its punctuation), so lines it cannot fill are
    # not counted there.
    for page in "$build"/man/*/*.1; do
        fill=()
        [[ "$page" == */ja/* ]] && fill=(-Wbreak)
        said="$(groff -man -ww "${fill[@]}" -z -Tutf8 -K utf8 "$page" 2>&1)"
        status=$?
        [[ $status -eq 0 && -z "$said" ]] || { echo "$page: $said"; exit 1; }
        title="$(basename "$page" .1)"
        head -n 2 "$page" | grep -q "^\.TH ${title^^} 1 " || { echo "$page: no .TH ${title^^} 1"; exit 1; }
        if grep -n '@[A-Z_]*@' "$page"; then
            echo "$page: placeholders left in the page"
            exit 1
        fi
    done
    for page in tallymere tallymere-calc; do
        # groff warns of unknown macros, bad escapes and lines it cannot fill.
        said="$(groff -man -ww -z "$build/man/$page.1" 2>&1)"
        status=$?
        [[ -n "$said" ]] && echo "$page.1: $said"
        [[ $status -eq 0 && -z "$said" ]] || exit 1
        # The page names the program and its section, and the build filled it in.
        head -n 2 "$build/man/$page.1" | grep -q "^\.TH ${page^^} 1 " ||
            { echo "$page.1: no .TH ${page^^} 1"; exit 1; }
        if grep -n '@[A-Z_]*@' "$build/man/$page.1"; then
            echo "$page.1: placeholders left in the page"
            exit 1
        fi
    done
    ;;
*)
    echo "usage: $0 metainfo|desktop-entry|man-page SOURCE_DIR BUILD_DIR" >&2
    exit 2
    ;;
esac
