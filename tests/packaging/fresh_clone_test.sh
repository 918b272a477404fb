#!/usr/bin/env bash
# A fresh clone, as the README's first command leaves it: scripts/run on a machine with no display
# builds and exits 0, and then `cmake --install build` installs every program, tallymere-calc
# among them, and none of the files that belong to the Debian package only. Skipped (status 77)
# where the source is no git checkout.
#
#   tests/packaging/fresh_clone_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: $source_dir is no git checkout"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The checkout's files as they stand, committed or not, in a clone of its own.
git clone -q --no-hardlinks "$source_dir" "$work/clone" || { echo "git clone failed" >&2; exit 1; }
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$source_dir" && xargs -0 cp --parents -t "$work/clone" 2>/dev/null)

if ! (cd "$work/clone" && env -u DISPLAY -u WAYLAND_DISPLAY scripts/run >"$work/run.log" 2>&1); then
    cat "$work/run.log" >&2
    fail "scripts/run in a fresh clone"
fi
grep -A3 "No display found" "$work/run.log" | grep -q "Debian's xvfb package" ||
    fail "the no-display hint does not name the package of xvfb-run: $(grep -A3 "No display" "$work/run.log")"
if cmake --install "$work/clone/build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
    for file in bin/tallymere bin/tallymere-calc libexec/tallymere/tallymere-help share/tallymere/BBHELP.HLP \
        share/doc/tallymere/copyright; do
        [[ -f "$work/prefix/$file" ]] || fail "not installed: $file"
    done
    for file in share/lintian share/doc/tallymere/changelog.Debian.gz share/doc/tallymere/changelog.Debian; do
        [[ -e "$work/prefix/$file" ]] && fail "a file of the Debian package only is installed: $file"
    done
else
    cat "$work/install.log" >&2
    fail "cmake --install build after scripts/run"
fi
[[ $failures -eq 0 ]] || { echo "$failures failed" >&2; exit 1; }
echo "ok: scripts/run and cmake --install in a fresh clone"
