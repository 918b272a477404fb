#!/usr/bin/env bash
# Every path of the repository that a README names exists. A path is a `quoted` word or a link
# target whose first folder is a folder of the repository (so `build/app/tallymere`, a build's
# file, and `qt/`, a folder named within its parent's row, are not counted). Prints each
# missing path with its line and exits 1 if there is one.
#
#   readme_paths.sh SOURCE_ROOT [README]   (README defaults to SOURCE_ROOT/README.md)
set -uo pipefail
root="${1:?usage: readme_paths.sh SOURCE_ROOT [README]}"
readme="${2:-$root/README.md}"
[[ -f "$readme" ]] || { echo "readme_paths.sh: no file $readme" >&2; exit 2; }

status=0
checked=0
while IFS=: read -r line path; do
    path="${path%%#*}"  # a link's anchor
    folder="${path%%/*}"
    [[ "$path" == */* && -n "$folder" && "$folder" != build* && -d "$root/$folder" ]] || continue
    checked=$((checked + 1))
    if [[ ! -e "$root/$path" ]]; then
        echo "${readme##*/}:$line names $path, which does not exist"
        status=1
    fi
done < <(grep -no -e '`[^` ]*`' -e '](\([^) ]*\))' "$readme" | sed -e 's/:`\(.*\)`$/:\1/' -e 's/:](\(.*\))$/:\1/')
((status == 0)) && echo "checked $checked paths"
exit "$status"
