#!/usr/bin/env bash
# The calculator's tab cycle under Wine, stop by stop: Tab from each stop moves the focus to the
# next one and Shift+Tab to the one before, round the whole cycle in both directions (the Close
# button on the status panel included, after the hits ratio's Calculate and before the Wins
# box).
#
#   tests/e2e/win32/tab_cycle_test.sh tallymere.exe win_probe.exe
source "$(dirname "$0")/../lib/wine_session.sh"

program="$1"
wine_probe_exe="$2"
wine_require_tools
wine_require_programs "$program" "$wine_probe_exe"
wine_start_session

# The stops in tab order: name, then the window's class and its place in its parent.
stops=(
    "Wins Edit 8,132,53,24" "Losses Edit 84,132,53,24"
    "Winning_Percentage_Calculate Button 148,128,85,29"
    "At_Bats Edit 8,200,53,24" "Hits Edit 84,200,53,24"
    "Batting_Average_Calculate Button 148,196,85,29"
    "Plate_Appearances Edit 8,288,53,24" "Reached_Base Edit 84,288,53,24"
    "On-Base_Average_Calculate Button 148,284,85,29"
    "Slugging_At_Bats Edit 8,360,53,24" "Total_Bases Edit 88,360,53,24"
    "Slugging_Percentage_Calculate Button 148,356,85,29"
    "ERA_Full_Innings Edit 260,132,53,24" "ERA_Thirds ComboBox 336,132,45,24"
    "Earned_Runs Edit 412,132,53,24" "Earned_Run_Average_Calculate Button 480,128,85,29"
    "Strikeout_Full_Innings Edit 260,200,53,24" "Strikeout_Thirds ComboBox 336,200,45,24"
    "Strikeouts Edit 412,200,53,24" "Strikeout_Ratio_Calculate Button 480,196,85,29"
    "Walk_Full_Innings Edit 260,288,53,24" "Walk_Thirds ComboBox 336,288,45,24"
    "Walks Edit 412,288,53,24" "Walk_Ratio_Calculate Button 480,284,85,29"
    "Hits_Full_Innings Edit 260,360,53,24" "Hits_Thirds ComboBox 336,360,45,24"
    "Hits_Allowed Edit 412,360,53,24" "Hits_Ratio_Calculate Button 480,356,85,29"
    "Close Button 468,8,93,33"
)
count=${#stops[@]}

# "CLASS RECT" of the window with the focus, read until it is EXPECTED or five seconds pass.
focused() {
    local expected="$1" shown="" probed deadline=$((SECONDS + 5))
    while :; do
        probed="$(wine_probe Tallymere 5 2>/dev/null)"
        shown="$(wine_probe_field "$probed" 'focused=1' class) $(wine_probe_field "$probed" 'focused=1' rect)"
        [[ "$shown" == "$expected" || $SECONDS -ge $deadline ]] && break
        sleep 0.2
    done
    printf '%s' "$shown"
}
stop_name() { cut -d' ' -f1 <<<"${stops[$1]}"; }
stop_place() { cut -d' ' -f2- <<<"${stops[$1]}"; }

wine_start_program app "$program"
win="$(x11_wait_window Tallymere 30)" || fail "no window titled Tallymere"
x11_activate "$win" || fail "the window did not take the focus"
expect_eq "focus at start on $(stop_name 0)" "$(stop_place 0)" "$(focused "$(stop_place 0)")"

# Forwards round the cycle back to the Wins box, then backwards round it to the Wins box again.
for ((step = 1; step <= count; step++)); do
    from=$(((step - 1) % count)) to=$((step % count))
    x11_key "$win" Tab
    shown="$(focused "$(stop_place $to)")"
    expect_eq "Tab from $(stop_name $from) to $(stop_name $to)" "$(stop_place $to)" "$shown"
    [[ "$shown" == "$(stop_place $to)" ]] || break  # every later stop would be off by one
done
for ((step = 1; step <= count; step++)); do
    from=$(((count - step + 1) % count)) to=$((count - step))
    x11_key "$win" shift+Tab
    shown="$(focused "$(stop_place $to)")"
    expect_eq "Shift+Tab from $(stop_name $from) to $(stop_name $to)" "$(stop_place $to)" \
        "$shown"
    [[ "$shown" == "$(stop_place $to)" ]] || break
done

x11_finish
