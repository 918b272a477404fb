#!/usr/bin/env bash
# What a screen reader says of the page: Chromium showing it in a window of its own, with Orca
# running beside it on the accessibility bus, Orca's speech read from its debug log. A Calculate
# speaks its answer, and so does a Calculate that gives the same answer again; an error dialog is
# spoken as an alert with its kind and its text, the text once, and so are a warning and the
# question Escape asks; closing a dialog speaks no old answer, and the next answer is spoken; the
# prediction dialog, its text once, and the help panel are spoken as they open.
#
#   tests/e2e/web_screen_reader_test.sh PAGE-FOLDER
source "$(dirname "$0")/lib/x11_session.sh"
source "$(dirname "$0")/lib/orca_session.sh"

page_folder="$1"
chromium="${TALLYMERE_CHROMIUM:-/usr/bin/chromium}"
x11_require_tools
x11_a11y_require_tools
for tool in node "$chromium"; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool (scripts/setup e2e browser)" >&2; exit 77; }
done
[[ -f "$page_folder/tallymere.wasm" ]] || { echo "SKIP: the page is not built in $page_folder" >&2; exit 77; }
orca_require
x11_start_session
x11_a11y_start
orca_start

# The first line of each utterance since line FROM, one that goes over several lines included.
begun_since() { sed -n "$1,\$s/.*SPEECH OUTPUT: '\\([^']*\\).*/\\1/p" "$speech" 2>/dev/null; }
# Waits until Orca has said an utterance holding TEXT since line FROM.
expect_spoken() {
    local what="$1" from="$2" text="$3"
    if x11_poll 15 eval 'spoken_since "$from" | grep -qF -- "$text"'; then
        pass "$what: Orca said '$(spoken_since "$from" | grep -F -- "$text" | head -n1)'"
    else
        fail "$what: Orca did not say '$text'; it said: $(spoken_since "$from" | tr '\n' '|')"
    fi
}
# How many utterances since line FROM hold TEXT in their first line.
times_spoken() { begun_since "$1" | grep -cF -- "$2"; }

expect_spoken "start" 1 "Screen reader on."
wait_quiet
sleep 1

port_file="$x11_session_dir/port"
node -e '
  const {serve} = require(process.argv[1]);
  serve(process.argv[2], 0).then((s) => require("fs").writeFileSync(process.argv[3], String(s.address().port)));
' "$(cd "$(dirname "$0")/../web" && pwd)/serve.js" "$page_folder" "$port_file" >"$x11_session_dir/serve.log" 2>&1 &
x11_started_pids+=($!)
x11_poll 20 test -s "$port_file" || { echo "the page's server did not start" >&2; exit 1; }
# Chromium's sandbox needs a user other than root.
sandbox=()
[[ "$(id -u)" == 0 ]] && sandbox=(--no-sandbox)
x11_start_program browser "$chromium" "${sandbox[@]}" --no-first-run --no-default-browser-check \
    --disable-background-networking --disable-component-update --disable-sync \
    --force-renderer-accessibility --user-data-dir="$x11_session_dir/chromium" \
    --window-size=900,700 --app="http://127.0.0.1:$(cat "$port_file")/"
win="$(x11_wait_window "Tallymere" 60)" || { echo "no window titled Tallymere" >&2; exit 1; }
# The program has started once Orca speaks the Wins box it focuses.
expect_spoken "the first box" 1 "Wins"
wait_quiet

x11_type "$win" 1
x11_key "$win" Tab
x11_type "$win" 2
x11_key "$win" Tab
wait_quiet
from="$(log_end)"
x11_key "$win" space
expect_spoken "a Calculate" "$from" ".333333"
wait_quiet
# Orca passes over a live text inserted that is the same as the one before.
from="$(log_end)"
x11_key "$win" space
expect_spoken "the same answer again" "$from" ".333333"
wait_quiet
from="$(log_end)"
x11_key "$win" space
expect_spoken "the same answer a third time" "$from" ".333333"

wait_quiet
x11_key "$win" Tab Tab Tab
wait_quiet
from="$(log_end)"
x11_key "$win" space
expect_spoken "the error dialog's kind" "$from" "alert Error"
wait_quiet
expect_eq "times the error's text was spoken" 1 "$(times_spoken "$from" "Please enter values for At-bats")"
echo "said for the error: $(begun_since "$from" | tr '\n' '|')"
from="$(log_end)"
x11_key "$win" Return
wait_quiet
sleep 1
wait_quiet
expect_eq "times the old answer was spoken as the dialog closed" 0 "$(times_spoken "$from" ".333333")"
echo "said as the error closed: $(spoken_since "$from" | tr '\n' '|')"
# The next answer is spoken as ever.
x11_type "$win" 4
x11_key "$win" Tab
x11_type "$win" 1
x11_key "$win" Tab
wait_quiet
from="$(log_end)"
x11_key "$win" space
expect_spoken "the answer after the dialog" "$from" ".25"
wait_quiet
# Back in a box, where Orca passes the keys on to the page (on a button it takes letters for its
# own commands).
x11_key "$win" shift+Tab
wait_quiet

# A warning comes from the Calculate button, the focus staying there until it closes: more hits
# than at-bats.
x11_type "$win" 9
x11_key "$win" Tab
wait_quiet
from="$(log_end)"
x11_key "$win" space
expect_spoken "the warning's kind" "$from" "alert Warning"
wait_quiet
expect_eq "times the warning's text was spoken" 1 "$(times_spoken "$from" "The number of at-bats must be")"
echo "said for the warning: $(begun_since "$from" | tr '\n' '|')"
x11_key "$win" Return
wait_quiet


from="$(log_end)"
x11_key "$win" shift+alt+p
expect_spoken "the prediction dialog" "$from" "arghh dialog 2002 Postseason predictions: Yankees again (ho hum)"
wait_quiet
expect_eq "times its text was spoken" 1 "$(times_spoken "$from" "Yankees again")"
echo "said for the prediction dialog: $(spoken_since "$from" | tr '\n' '|')"
x11_key "$win" Return
wait_quiet

# Escape asks whether to close the window, and Escape again keeps it open.
from="$(log_end)"
x11_key "$win" Escape
expect_spoken "the question's kind" "$from" "alert Confirm"
wait_quiet
expect_eq "times the question's text was spoken" 1 "$(times_spoken "$from" "Do you really want to")"
echo "said for the question: $(begun_since "$from" | tr '\n' '|')"
x11_key "$win" Escape
wait_quiet

from="$(log_end)"
x11_key "$win" F1
expect_spoken "the help panel" "$from" "Tallymere Help: How to use Tallymere dialog"
wait_quiet
echo "said for the help: $(spoken_since "$from" | head -n 3 | tr '\n' '|')"

# TALLYMERE_ORCA_LOG=FILE keeps Orca's whole log there.
[[ -n "${TALLYMERE_ORCA_LOG:-}" ]] && cp "$speech" "$TALLYMERE_ORCA_LOG"
x11_close "$win"
x11_finish
