#!/usr/bin/env bash
# Writes the template po/tallymere.pot from the texts of the code and of the stored layouts, and
# merges it into each language's catalog (po/LANG.po), so that a translator sees the new and
# changed texts. Run by `cmake --build build --target update-po`, which passes the layout reader:
#   po/update.sh CATALOG_COMPILER [--check]
# With --check it changes nothing and fails when the template's texts are not those the sources
# give (where each text stands in the sources is left out of the comparison).
set -euo pipefail
compiler="$1"
check="${2:-}"
cd "$(dirname "$0")/.."

header='# The texts of Tallymere, for translation into a language of its own.
# This file is written by po/update.sh from the code and the layouts; not to be edited.
msgid ""
msgstr ""
"Project-Id-Version: Tallymere\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
'

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The code's texts are those passed to translate() or tr(), or marked by N_() where they are
# written and translated where they are shown.
git ls-files 'app/*.cpp' 'calc/*.cpp' 'engine/*.cpp' 'main_window/*.cpp' 'platform/*.cpp' \
    'platform/**/*.cpp' 'system/*.cpp' 'help_viewer/*.cpp' 'help_viewer/**/*.cpp' |
    grep -v '/tools/' | LC_ALL=C sort >"$tmp/sources"
# The dialogs' texts keep the CR LF they are shown with, which the gettext tools warn of.
cr_warning="should not contain the '\r' escape sequence"
xgettext --from-code=UTF-8 --language=C++ --omit-header --sort-by-file --add-comments=TRANSLATORS: \
    --keyword=translate:1 --keyword=translate:1c,2 --keyword=tr:1 --keyword=N_:1 \
    --files-from="$tmp/sources" --output="$tmp/code.pot" 2> >(grep -vF "$cr_warning" >&2)
touch "$tmp/code.pot"
"$compiler" layout-texts $(git ls-files '*.layout' | LC_ALL=C sort) >"$tmp/layouts.pot"
{ printf '%s\n' "$header"; cat "$tmp/layouts.pot" "$tmp/code.pot"; } >"$tmp/joined.pot"
msguniq --no-wrap --use-first "$tmp/joined.pot" --output="$tmp/tallymere.pot" \
    2> >(grep -vF "$cr_warning" >&2)

if [[ "$check" == --check ]]; then
    if ! diff -u <(grep -v '^#:' po/tallymere.pot) <(grep -v '^#:' "$tmp/tallymere.pot"); then
        echo "po/tallymere.pot is not the template of today's texts: run the update-po target" >&2
        exit 1
    fi
    exit 0
fi
cp "$tmp/tallymere.pot" po/tallymere.pot
for po in po/*.po; do
    msgmerge --quiet --no-wrap --update --backup=none "$po" po/tallymere.pot \
        2> >(grep -vF "$cr_warning" >&2)
done
