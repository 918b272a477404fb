#!/usr/bin/env bash
# The calculator under Wine for a Japanese user (LC_ALL=ja_JP.UTF-8, Wine's interface language
# then Japanese), with a Japanese face installed into the prefix, as a Windows screen reader
# reads it through Microsoft Active Accessibility (msaa_probe.exe): the inputs named by their
# Japanese captions and described by their calculator's Japanese name, the statistics' titles,
# the buttons, the Close button with its shortcut Alt+C, and the error dialog with its Japanese
# caption, text and buttons.
#
#   tests/e2e/win32/languages_test.sh tallymere.exe msaa_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
msaa_probe="$2"
wine_require_tools
wine_require_programs "$program" "$msaa_probe"
wine_start_session
wine_install_japanese_face

wine_msaa_exe="$msaa_probe"

LC_ALL=ja_JP.UTF-8 wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || fail "no window titled Tallymere"
x11_activate "$win" || fail "the window did not take the focus"

tree="$(wine_msaa tree Tallymere)"
expect_eq "the inputs" "$(
    cat <<'TABLE'
editable_text "勝利" "勝率"
editable_text "敗北" "勝率"
editable_text "打数" "打率"
editable_text "安打" "打率"
editable_text "打席 数" "出塁率"
editable_text "出塁数" "出塁率"
editable_text "打数" "長打率"
editable_text "塁打" "長打率"
editable_text "投球回" "防御率"
combo_box "1/3回" "防御率"
editable_text "自責点" "防御率"
editable_text "投球回" "奪三振率"
combo_box "1/3回" "奪三振率"
editable_text "奪三振" "奪三振率"
editable_text "投球回" "与四球率"
combo_box "1/3回" "与四球率"
editable_text "与四球" "与四球率"
editable_text "投球回" "被安打率"
combo_box "1/3回" "被安打率"
editable_text "被安打" "被安打率"
TABLE
)" "$(grep -E '^  role=(editable_text|combo_box) ' <<<"$tree" |
    sed 's/^  role=\([a-z_]*\) name=\("[^"]*"\) description=\("[^"]*"\).*/\1 \2 \3/')"
expect_eq "the Calculate buttons" 8 "$(grep -c '^  role=push_button name="[^"]*: 計算" ' <<<"$tree")"
grep -qF 'name="閉じる" description="" shortcut="Alt+C"' <<<"$tree" &&
    pass "the Close button and its shortcut" || fail "no 閉じる with Alt+C in: $tree"
for label in 打者 投手 勝率 防御率 被安打率 'Tallymere 1.0 野球の成績計算機'; do
    grep -qF "role=static_text name=\"$label\"" <<<"$tree" && pass "the label $label" ||
        fail "no static text $label"
done

# The error dialog for the empty boxes of the winning percentage, in Japanese, found by its caption as a screen reader finds it.
x11_key "$win" Tab Tab space
dialog=""
for _ in $(seq 20); do
    dialog="$(wine_msaa tree エラー)"
    grep -q '^role=dialog' <<<"$dialog" && break
    sleep 0.5
done
expect_eq "the error dialog's object" 'role=dialog name="エラー"' \
    "$(head -n1 <<<"$dialog" | cut -d' ' -f1,2)"
grep -qF '  role=static_text name="計算の前に、勝利と敗北の\r\n数を入力してください。"' <<<"$dialog" &&
    pass "the error text" || fail "no Japanese error text in: $dialog"
grep -qF '  role=push_button name="OK"' <<<"$dialog" && pass "the OK button" ||
    fail "no OK button in: $dialog"
grep -qF '  role=push_button name="ヘルプ(H)"' <<<"$dialog" && pass "the Help button" ||
    fail "no ヘルプ(H) button in: $dialog"
# Enter, to the dialog that has the focus, presses OK.
xdotool key --clearmodifiers Return
for _ in $(seq 20); do
    grep -q '^role=dialog' <<<"$(wine_msaa tree エラー)" || break
    sleep 0.5
done
if ! grep -q '^role=dialog' <<<"$dialog"; then
    fail "the error dialog never opened, so its closing was not seen"
elif grep -q '^role=dialog' <<<"$(wine_msaa tree エラー)"; then
    fail "OK left the error dialog open"
else
    pass "OK closed the error dialog"
fi
x11_finish
