#!/usr/bin/env bash
# The release is built the same every time: scripts/release in the checkout, and again a little
# later in a clone of its commit in another folder, give the same SHA256SUMS. Where a file
# differs, diffoscope says how (its report goes to OUT/diffoscope-FILE.txt). Skipped (status 77)
# when the checkout holds changes not committed, which the clone would not have.
#
#   tests/packaging/reproducible_test.sh SOURCE_DIR OUT
set -uo pipefail
source_dir="$(realpath "$1")"
out="$(realpath -m "$2")"
[[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]] ||
    { echo "SKIP: the checkout has changes not committed; commit them to compare the builds"; exit 77; }
# The commit both copies are built from, whatever the checkout moves on to meanwhile.
commit="$(git -C "$source_dir" rev-parse HEAD)"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
rm -rf "$out"
mkdir -p "$out"

echo "first copy: scripts/release in $source_dir"
"$source_dir/scripts/release" "$out/first" >"$out/first.log" 2>&1 ||
    { tail -n 20 "$out/first.log" >&2; echo "scripts/release failed in the checkout" >&2; exit 1; }
[[ "$(git -C "$source_dir" rev-parse HEAD)" == "$commit" ]] ||
    { echo "SKIP: the checkout moved to another commit while its release was built"; exit 77; }
clone="$out/second/tallymere"
git clone -q --no-hardlinks "$source_dir" "$clone" &&
    git -C "$clone" checkout -q --detach "$commit" ||
    { echo "git clone failed" >&2; exit 1; }
echo "second copy: scripts/release in $clone"
"$clone/scripts/release" "$out/second/release" >"$out/second.log" 2>&1 ||
    { tail -n 20 "$out/second.log" >&2; echo "scripts/release failed in the clone" >&2; exit 1; }

if cmp -s "$out/first/SHA256SUMS" "$out/second/release/SHA256SUMS"; then
    echo "ok: both copies have the same SHA256SUMS:"
    cat "$out/first/SHA256SUMS"
else
    diff "$out/first/SHA256SUMS" "$out/second/release/SHA256SUMS" >&2
    while read -r _ file; do
        cmp -s "$out/first/$file" "$out/second/release/$file" && continue
        fail "$file differs between the two copies"
        if command -v diffoscope >/dev/null; then
            diffoscope --text "$out/diffoscope-$file.txt" "$out/first/$file" \
                "$out/second/release/$file" >/dev/null 2>&1
            head -n 40 "$out/diffoscope-$file.txt" >&2
        fi
    done <"$out/first/SHA256SUMS"
    [[ $failures -gt 0 ]] || fail "the SHA256SUMS list other files"
fi
rm -rf "$out/second/tallymere"
[[ $failures -eq 0 ]] || { echo "$failures failed" >&2; exit 1; }
