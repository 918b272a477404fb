#!/usr/bin/env bash
# The README check finds a path that is gone: a README naming one path that exists, one that
# moved away and one folder no more, checked against this repository, is refused for the two
# missing ones and nothing else.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
readme="$(mktemp)"
trap 'rm -f "$readme"' EXIT
cat >"$readme" <<'TEXT'
The engine is in `engine/calculate.h`; the peers' accessibility in
`platform/win32/accessibility.cpp`, and [the old fragments](platform/dialogs.cmake).
The program is built into `build/app/tallymere`.
TEXT
output="$(bash "$here/readme_paths.sh" "$root" "$readme")"
status=$?
expected="${readme##*/}:2 names platform/win32/accessibility.cpp, which does not exist
${readme##*/}:2 names platform/dialogs.cmake, which does not exist"
if ((status != 1)) || [[ "$output" != "$expected" ]]; then
    echo "FAIL: exit $status, output:"
    printf '%s\n' "$output"
    exit 1
fi
echo "ok: both missing paths refused"
