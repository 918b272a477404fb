#!/usr/bin/env bash
# scripts/setup run by a user who is neither root nor has sudo: with every
# package installed it succeeds quietly; with one missing it names it and the
# apt-get command that installs it, and fails. It runs as nobody, with a PATH
# that holds only the tools the script uses, so it cannot reach apt-get;
# skipped (status 77) where the test cannot change to that user.
#
#   tests/packaging/setup_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [[ "$(id -u)" -ne 0 ]] || ! command -v setpriv >/dev/null; then
    echo "SKIP: needs root and setpriv, to run scripts/setup as the user nobody" >&2
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/scripts" "$work/bin"
cp "$source_dir/scripts/setup" "$work/scripts/setup"
for tool in bash env dirname grep id dpkg-query; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done

# Runs the set-up as nobody with PACKAGES as the list's part "run" and an absent package in a
# part of its own, "other"; the set-up's arguments are in SETUP_ARGS. Its output goes to
# $work/said.
missing=tallymere-setup-test-absent
run_setup() {
    printf '%s\n' "# one a line" "[run]" "$@" "" "[other]  # in no part asked for" \
        "$missing-other" >"$work/scripts/packages.txt"
    chmod -R a+rX "$work"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH="$work/bin" HOME=/nonexistent \
        bash "$work/scripts/setup" "${SETUP_ARGS[@]}" >"$work/said" 2>&1
}

SETUP_ARGS=()
run_setup bash coreutils
status=$?
[[ $status -eq 0 ]] || fail "with every package installed: exit $status, said: $(cat "$work/said")"
[[ -s "$work/said" ]] && fail "with every package installed it said: $(cat "$work/said")"

SETUP_ARGS=(nonesuch)
run_setup bash
status=$?
[[ $status -eq 2 && "$(cat "$work/said")" == *"no part 'nonesuch'"*"(parts: run other)"* ]] ||
    fail "an unknown part: exit $status, said: $(cat "$work/said")"

SETUP_ARGS=(run)
run_setup bash "$missing"
status=$?
said="$(cat "$work/said")"
[[ $status -ne 0 ]] || fail "with $missing missing it succeeded"
[[ "$(head -n1 <<<"$said")" == "scripts/setup: these Debian packages are missing: $missing" ]] ||
    fail "it does not name the missing package, and it alone: $said"
[[ "$said" == *"apt-get install --no-install-recommends $missing"* ]] ||
    fail "it does not give the apt-get command: $said"
echo "$said"

((failures == 0)) || exit 1
echo "all expectations met"
