#!/usr/bin/env bash
# The include rule: each folder of the program includes only from the folders below it. Every
# folder that holds C++ sources has a line in the table below (a folder without one is refused,
# so a new folder needs a rule); a source follows the line of the longest folder that holds it.
# Prints each include that breaks the rule, as FILE:LINE includes HEADER (FOLDER may include
# only ...), and exits 1 if there is one; exits 2 on a usage error or a tree with no sources.
#
#   include_rule.sh SOURCE_ROOT
set -uo pipefail
root="${1:?usage: include_rule.sh SOURCE_ROOT}"
[[ -d "$root" ]] || { echo "include_rule.sh: no folder $root" >&2; exit 2; }

# FOLDER=what it may include, bottom layer first. A folder may always include its own headers.
rules=(
    "engine="                                   # the calculations, standard C++
    "help_protocol="                            # the lines between the program and its viewer
    "system="                                   # the operating system's services
    "platform/contract="                        # what the model asks of a window system
    "platform/model=platform/contract system help_protocol"  # components and forms, no toolkit
    # The backends see the contract only, and the services of the system below it.
    "platform/qt=platform/contract system"
    "platform/win32=platform/contract system"
    "platform/win32/blocks=platform/contract"   # Win32 windows and painting, no component
    "platform/web=platform/contract system"
    # The help viewer, a program of its own over the help protocol; its windows use their
    # backend's toolkit-free building blocks.
    "help_viewer=help_protocol system"
    "help_viewer/win32=help_viewer help_protocol system platform/win32/blocks"
    "help_viewer/web=help_viewer help_protocol system platform/web"
    "calc=engine system"                        # tallymere-calc, the engine on the command line
    "main_window=platform/model platform/contract engine system"
    "app=main_window platform/model platform/contract engine system help_protocol help_viewer"
    # Tests, benchmarks and fuzz targets look at any layer.
    "tests=*" "bench=*" "fuzz=*"
)

# The folders that may include a toolkit's or the window system's own headers (Qt's, windows.h,
# emscripten's): the backends, the system's services and the help viewer's windows. Everything
# else knows no toolkit.
toolkit_folders="platform/qt platform/win32 platform/web system help_viewer/qt help_viewer/win32
    help_viewer/web tests bench fuzz"

# The rule's folder for a file or a header: the longest folder of the table that holds it.
folder_of() {
    local path="$1" best="" rule folder
    for rule in "${rules[@]}"; do
        folder="${rule%%=*}"
        [[ "$path" == "$folder"/* && ${#folder} -gt ${#best} ]] && best="$folder"
    done
    printf '%s' "$best"
}

allowed_for() {
    local folder="$1" rule
    for rule in "${rules[@]}"; do
        [[ "${rule%%=*}" == "$folder" ]] && { printf '%s' "${rule#*=}"; return; }
    done
}

status=0
checked=0
while IFS= read -r -d '' file; do
    path="${file#"$root"/}"
    folder="$(folder_of "$path")"
    if [[ -z "$folder" ]]; then
        echo "$path: no rule for its folder"
        status=1
        continue
    fi
    checked=$((checked + 1))
    toolkit=0
    for below in $toolkit_folders; do
        [[ "$path" == "$below"/* ]] && toolkit=1
    done
    if ((toolkit == 0)); then
        while IFS=: read -r line text; do
            header="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' <<<"$text")"
            echo "$path:$line includes <$header> (only a backend, system/ or a help window may)"
            status=1
        done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows\.h|Q|emscripten)' "$file")
    fi
    allowed="$(allowed_for "$folder")"
    [[ "$allowed" == "*" ]] && continue
    while IFS=: read -r line text; do
        header="$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")"
        [[ "$header" == */* ]] || continue  # a header beside the source, or a generated one
        target="$(folder_of "$header")"
        [[ -z "$target" || "$target" == "$folder" || "$target" == "$folder"/* ]] && continue
        ok=0
        for below in $allowed; do
            [[ "$target" == "$below" || "$target" == "$below"/* ]] && { ok=1; break; }
        done
        if ((ok == 0)); then
            echo "$path:$line includes $header ($folder may include only ${allowed:-its own})"
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find "$root" -mindepth 1 \( -name 'build*' -o -name node_modules -o -name '.*' \) -prune -o \
              -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.def' -o -name '*.mm' \) -print0)
if ((checked == 0)); then
    echo "include_rule.sh: no sources under $root" >&2
    exit 2
fi
((status == 0)) && echo "checked $checked sources"
exit "$status"
