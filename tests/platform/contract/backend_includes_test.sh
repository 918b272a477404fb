#!/usr/bin/env bash
# The backends see the component model only through its contract: no source under a backend
# folder (platform/qt, platform/win32, platform/web) includes a header of the model other than
# the ones listed here, nor one from a layer above the platform (main_window, app). Prints each
# include that breaks the rule and exits 1 if there is one.
#
#   backend_includes_test.sh SOURCE_ROOT
set -uo pipefail
root="${1:?usage: backend_includes_test.sh SOURCE_ROOT}"

# The contract, and the value types it names.
allowed=(
    platform/contract/backend.h        # the contract itself
    platform/contract/graphics.h       # TColor, TFont and the colour constants
    platform/contract/image.h          # Image, the pixels a system icon or a glyph comes as
    platform/contract/virtual_keys.h   # the key codes and shift flags keyDown reports
    # Colour arithmetic on TColor values, with no component in it: the Qt backend's style
    # fallback asks it whether a face is readable.
    platform/contract/contrast.h
    # Where a button's glyph and caption go in its face, arithmetic with no component in it: the
    # Win32 blocks' bitmap button lays out by the same rule as the layer's buttons.
    platform/contract/button_content.h
)

is_allowed() {
    local header="$1" a
    for a in "${allowed[@]}"; do [[ "$header" == "$a" ]] && return 0; done
    return 1
}

status=0
checked=0
for folder in platform/qt platform/win32 platform/web; do
    [[ -d "$root/$folder" ]] || continue
    while IFS= read -r -d '' file; do
        checked=$((checked + 1))
        while IFS=: read -r line text; do
            header="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")"
            # Headers of the backend's own folder are its business.
            [[ "$header" == "$folder"/* ]] && continue
            case "$header" in
                platform/contract/*|platform/model/*) ;;
                platform/*/*) continue ;;  # another folder of the platform (a toolkit-free helper)
                platform/*|main_window/*|app/*) ;;
                *) continue ;;
            esac
            if ! is_allowed "$header"; then
                echo "${file#"$root"/}:$line includes $header"
                status=1
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.mm' \
                                              -o -name '*.js' -o -name '*.ts' \) -print0)
done
if ((checked == 0)); then
    echo "no backend sources under $root" >&2
    exit 1
fi
((status == 0)) && echo "checked $checked backend sources"
exit "$status"
