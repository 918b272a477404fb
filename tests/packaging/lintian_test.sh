#!/usr/bin/env bash
# Debian's package checker on a package that scripts/package made: no error, no warning, and
# each remaining note (an informational or pedantic tag, or one the package overrides) is one
# of those named below, where it is explained. Skipped (status 77) without lintian.
#
#   tests/packaging/lintian_test.sh PACKAGE.deb
set -uo pipefail
deb="$1"
if ! command -v lintian >/dev/null || ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: lintian is not installed (scripts/setup test installs it)" >&2
    exit 77
fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The notes this package is known to get, and why each is right.
declare -A explained=(
    # The viewer is compiled with the same flags as the calculator (-D_FORTIFY_SOURCE=2, which
    # gives the calculator its __fprintf_chk, checked below), but the compiler could prove every
    # fortifiable call in it safe (memcpy, memmove, read of sizes it knows), so no checked
    # variant is left in it for lintian to find.
    ["I: hardening-no-fortify-functions [usr/libexec/tallymere/tallymere-help]"]=fortified
)

report="$(lintian --pedantic -I -E --show-overrides --tag-display-limit 0 "$deb" 2>&1)"
status=$?
echo "$report"
((status == 0)) || fail "lintian exited with $status"
while IFS= read -r line; do
    [[ "$line" =~ ^([EWIPOX]):\ tallymere(\ [a-z]+)?:\ (.*)$ ]] || continue
    kind="${BASH_REMATCH[1]}" tag="${BASH_REMATCH[3]}"
    case "$kind" in
        E | W) fail "lintian: $line" ;;
        *) [[ -n "${explained["$kind: $tag"]:-}" ]] || fail "a note nobody explained: $line" ;;
    esac
    [[ "${explained["$kind: $tag"]:-}" == fortified ]] || continue
    # The explanation above holds only while the calculator, built alike, is fortified.
    work="$(mktemp -d)"
    dpkg-deb -x "$deb" "$work"
    # Read whole first: grep -q stops at the first match, and nm's broken pipe would fail the test.
    symbols="$(nm -D "$work/usr/bin/tallymere")"
    grep -q '_chk@' <<<"$symbols" ||
        fail "the calculator has no fortified function either: the flags are missing"
    rm -rf "$work"
done <<<"$report"

((failures == 0)) || exit 1
echo "all expectations met"
