#!/usr/bin/env bash
# The catalog compiler on small catalogs: a message a catalog leaves untranslated, marks fuzzy or
# lacks, and one the template does not have, are each a build warning naming the file and line;
# a broken catalog stops the build with its line; the translations it keeps reach the source
# with their context, escapes and UTF-8 intact.
#
#   catalog_compiler_test.sh CATALOG_COMPILER
set -uo pipefail
compiler="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat >"$dir/t.pot" <<'POT'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "Form1.Label5"
msgid "Hits"
msgstr ""

msgid "Line one\r\n"
"line \"two\""
msgstr ""

msgid "Left untranslated"
msgstr ""

msgid "Marked fuzzy"
msgstr ""

msgid "Missing"
msgstr ""
POT
cat >"$dir/xx.po" <<'PO'
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "Form1.Label5"
msgid "Hits"
msgstr "安打"

msgid "Line one\r\n"
"line \"two\""
msgstr "Línea uno\r\n"
"línea \"dos\""

msgid "Left untranslated"
msgstr ""

#, fuzzy
msgid "Marked fuzzy"
msgstr "Not sure"

msgid "Not in the template"
msgstr "Nothing"
PO

"$compiler" compile "$dir/out.cpp" "$dir/t.pot" "xx=$dir/xx.po" 2>"$dir/err" ||
    fail "a catalog with untranslated messages stopped the build: $(cat "$dir/err")"
for expected in "xx.po:14: warning: \"Left untranslated\" is untranslated" \
    "xx.po:18: warning: \"Marked fuzzy\" is fuzzy" \
    "xx.po:1: warning: \"Missing\" is missing" \
    "xx.po:21: warning: \"Not in the template\" is not in the template"; do
    grep -qF "$expected" "$dir/err" || fail "no warning: $expected (got: $(cat "$dir/err"))"
done
[[ "$(grep -c ': warning: ' "$dir/err")" == 4 ]] || fail "not four warnings: $(cat "$dir/err")"
grep -qF '{"Form1.Label5\004Hits", "安打"}' "$dir/out.cpp" || fail "the context's entry: $(cat "$dir/out.cpp")"
grep -qF '{"Line one\015\012line \042two\042", "Línea uno\015\012línea \042dos\042"}' "$dir/out.cpp" ||
    fail "the escaped entry: $(cat "$dir/out.cpp")"
grep -qF 'Not sure' "$dir/out.cpp" && fail "a fuzzy translation was kept"
grep -qF 'Nothing' "$dir/out.cpp" && fail "a message the template lacks was kept"

printf 'msgid "A"\nmsgstr "B\n' >"$dir/broken.po"
if "$compiler" compile "$dir/out2.cpp" "$dir/t.pot" "xx=$dir/broken.po" 2>"$dir/err2"; then
    fail "a broken catalog was taken"
fi
grep -qF "broken.po:2:" "$dir/err2" || fail "the broken catalog's line is not named: $(cat "$dir/err2")"

((failures == 0)) && echo "the catalog compiler warns, stops and compiles as it should"
exit $((failures > 0))
