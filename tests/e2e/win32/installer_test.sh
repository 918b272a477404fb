#!/usr/bin/env bash
# The Windows installer and the portable zip, as a user meets them under Wine: the zip holds
# the three files and the console program tallymere-calc.exe and nothing else, and its program
# starts; the installer names its publisher in its version resource; run silently (/S) it puts
# the programs into Program Files with a Start-menu shortcut showing the program's icon and an
# Add/Remove Programs entry with the version and the publisher; the installed program starts and
# F1 opens its help; the silent uninstaller takes away every file and registry key the installer
# made, the copy of itself it ran from in the temporary folder, and for an install folder of
# the user's choice the folders the installer made for it but none that were there before.
# Run with its pages, the installer shows a welcome page, then the licence, then the folder.
#
#   tests/e2e/win32/installer_test.sh SETUP.exe PORTABLE.zip VERSION WIN_PROBE.exe VERSION_PROBE.exe
source "$(dirname "$0")/../lib/wine_session.sh"

setup="$1"
zip="$2"
version="$3"
wine_probe_exe="$4"
version_probe="$5"
wine_require_tools
wine_require_programs "$setup" "$zip" "$wine_probe_exe" "$version_probe"

expect_eq "the portable zip's files" \
    $'BBHELP.HLP\nBBHELP.es.HLP\nBBHELP.ja.HLP\ntallymere-calc.exe\ntallymere-help.exe\ntallymere.exe' \
    "$(cmake -E tar tf "$zip" | sort)"

wine_start_session
drive_c="$WINEPREFIX/drive_c"
install_dir="$drive_c/Program Files/Tallymere"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tallymere.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymere'

# What the prefix holds: every file and folder of drive C (but the temporary folders, which
# Wine and the installer's own unpacking use) and the keys and values of the registry (but the
# date Wine's display driver writes whenever it starts).
prefix_state() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -print | sort)
    wineserver --wait
    sed -e '/^#time=/d' -e '/^\[.*\] [0-9]*$/s/ [0-9]*$//' "$WINEPREFIX"/*.reg |
        grep -v -e '^;' -e '^#' -e '^$' -e '^"DriverDateData"=' | sort
}
# The portable programs run from any folder; running one first also lets Wine write what its
# first window on this display writes, before the prefix is looked at.
portable="$x11_session_dir/portable"
mkdir -p "$portable"
(cd "$portable" && cmake -E tar xf "$zip")
wine_start_program portable_app "$portable/tallymere.exe"
win="$(x11_wait_window Tallymere 30)" || fail "the portable program shows no window"
pass "the portable program starts"
wineserver -k
wait "$portable_app" 2>/dev/null
# The uninstaller's clean-up runs a hidden command interpreter, whose first console makes Wine
# write its console defaults (HKCU\Console): let it write them first.
wine start /wait /min cmd /c exit
wineserver --wait
before="$(prefix_state)"

expect_eq "the installer's publisher" "CompanyName=The Tallymere developers" \
    "$(wine "$version_probe" "$(winepath -w "$setup")" | tr -d '\r' | grep '^CompanyName=')"

wine "$(winepath -w "$setup")" /S || fail "the installer failed with status $?"
wineserver --wait
for file in tallymere.exe tallymere-help.exe BBHELP.HLP tallymere-calc.exe uninstall.exe; do
    [[ -f "$install_dir/$file" ]] || fail "no $file in Program Files\\Tallymere"
done
pass "the programs, the help file and the uninstaller in Program Files\\Tallymere"
cmp -s "$install_dir/tallymere.exe" "$(dirname "$setup")/app/tallymere.exe" ||
    fail "the installed tallymere.exe is not the one built"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
# A shell link keeps its target's path as 8-bit text and the place of its icon as UTF-16.
expect_eq "the shortcut's target" 'C:\Program Files\Tallymere\tallymere.exe' \
    "$(strings -a "$shortcut" | grep -o -m1 -F 'C:\Program Files\Tallymere\tallymere.exe')"
expect_eq "the shortcut's icon" 'C:\Program Files\Tallymere\tallymere.exe' \
    "$(strings -el "$shortcut" | grep -o -m1 -F 'C:\Program Files\Tallymere\tallymere.exe')"
reg_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
expect_eq "the uninstall entry's name" Tallymere "$(reg_value DisplayName)"
expect_eq "the uninstall entry's version" "$version" "$(reg_value DisplayVersion)"
expect_eq "the uninstall entry's publisher" "The Tallymere developers" "$(reg_value Publisher)"
expect_eq "the uninstall entry's icon" 'C:\Program Files\Tallymere\tallymere.exe,0' \
    "$(reg_value DisplayIcon)"
expect_eq "the silent uninstall command" '"C:\Program Files\Tallymere\uninstall.exe" /S' \
    "$(reg_value QuietUninstallString)"

# The installed program, started as its shortcut starts it.
wine_start_program app 'C:\Program Files\Tallymere\tallymere.exe'
win="$(x11_wait_window Tallymere 30)" || fail "the installed program shows no window"
x11_activate "$win" || fail "the window did not take the focus"
x11_key "$win" F1
help="$(x11_wait_window "Tallymere Help: How to use Tallymere" 20)" ||
    fail "F1 in the installed program opened no help"
pass "the installed program starts and F1 opens its help"
x11_close "$help"
x11_wait_no_window "Tallymere Help: How to use Tallymere" 10 || fail "the help stayed open"
x11_activate "$win" || fail "the window did not take the focus back"
x11_key "$win" Escape
confirm="$(x11_wait_window Confirm 10)" || fail "Escape asked nothing"
x11_key "$confirm" y
x11_wait_exit "$app" 20
expect_eq "the installed program's exit code" 0 "$?"
wineserver --wait

# The uninstaller copies itself to the temporary folder and runs from there, so the one in
# Program Files can be deleted; the wine server ends when it is done.
wine 'C:\Program Files\Tallymere\uninstall.exe' /S || fail "the uninstaller failed"
wineserver --wait
[[ ! -e "$install_dir" ]] || fail "Program Files\\Tallymere is still there"
[[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
left="$(diff <(printf '%s\n' "$before") <(prefix_state) | grep '^>' || true)"
expect_eq "what the install and uninstall left in the prefix" "" "$left"
# Nor in the temporary folder, where the uninstaller ran from a copy of itself.
expect_eq "what the uninstaller left in the temporary folder" "" \
    "$(find "$drive_c"/users/*/Temp -name '~nsu*' -printf '%f\n')"

# A folder of the user's choice, two levels of it new: the uninstaller takes those away and
# leaves the folder that was there, with the user's file in it.
mkdir -p "$drive_c/Tools"
echo mine >"$drive_c/Tools/notes.txt"
wine "$(winepath -w "$setup")" /S '/D=C:\Tools\Stats\Tallymere' ||
    fail "the installer failed in a folder of the user's choice"
wineserver --wait
[[ -f "$drive_c/Tools/Stats/Tallymere/tallymere.exe" ]] || fail "no tallymere.exe in C:\Tools\Stats\Tallymere"
wine 'C:\Tools\Stats\Tallymere\uninstall.exe' /S || fail "the uninstaller failed"
wineserver --wait
expect_eq "what is left of C:\Tools" "./notes.txt" "$(cd "$drive_c/Tools" && find . -mindepth 1)"

# The pages, in order; Enter takes the default button (Next, then I Agree). The window's title
# names the page after the first, so it is read from the window each time.
page_shows() { wine_probe "$(xdotool getwindowname "$win")" 10 | grep -q -F -- "$1"; }
wine_start_program setup_pages "$(winepath -w "$setup")"
win="$(x11_wait_window "Tallymere $version Setup" 30)" || fail "the installer shows no window"
if x11_poll 20 page_shows "Welcome to Tallymere $version Setup" &&
    ! page_shows "MIT License"; then
    pass "the installer's first page welcomes"
else
    fail "no welcome page first"
fi
x11_key "$win" Return
if x11_poll 20 page_shows "MIT License" &&
    page_shows "Copyright (c) 2026 The Tallymere developers"; then
    pass "the project's licence after the welcome page"
else
    fail "no licence of the project's after the welcome page"
fi
x11_key "$win" Return
if x11_poll 20 page_shows 'text="C:\\Program Files\\Tallymere"'; then
    pass "the folder page after the licence"
else
    fail "no folder page after the licence"
fi
wineserver -k
wait "$setup_pages" 2>/dev/null
x11_finish
