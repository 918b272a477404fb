#!/usr/bin/env bash
# tallymere-calc as a program: its exit codes and streams, a roster from standard input and
# from a file, and the decimal separator of the regional settings (LC_ALL, LC_NUMERIC, LANG)
# with a locale whose separator is a comma, compiled into a folder of the test's own.
#
#   tests/calc/command_test.sh TALLYMERE_CALC
calc="$1"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# expect CODE STDOUT STDERR-START ARGS...: one run, its exit code, output and first line of errors.
expect() {
    local code="$1" out="$2" err="$3"
    shift 3
    local got_out got_code
    got_out="$(LC_ALL=C "$calc" "$@" 2>"$work/err")"
    got_code=$?
    local got_err
    got_err="$(head -n 1 "$work/err")"
    if [[ $got_code -eq $code && "$got_out" == "$out" && "$got_err" == "$err"* ]]; then
        pass "$* -> $code"
    else
        fail "$*: exit $got_code (want $code), out [$got_out] (want [$out]), err [$got_err] (want [$err...])"
    fi
}

expect 0 "1.12253" "" era 304 2 38
expect 0 ".25" "" ba "   4" '$1'
expect 1 "" "   The number of at-bats must be at least" ba 3 4
expect 2 "" "Please enter values for Wins" wl abc 1
expect 2 "" "tallymere-calc: unknown statistic \"avg\"" avg 1 2
expect 2 "" "tallymere-calc: no statistic given"
expect 0 "tallymere-calc @PROJECT_VERSION@" "" --version

printf 'name,at_bats,hits\r\nA,4,1\r\nB,3,4\r\n' >"$work/roster.csv"
expect 1 $'name,at_bats,hits,ba,notes\r\nA,4,1,.25,\r\nB,3,4,,ba: The number of at-bats must be at least equal to the number of hits. Please try again.\r' "" --csv "$work/roster.csv"
piped="$(LC_ALL=C "$calc" --csv <"$work/roster.csv" | od -An -c | tr -s ' ')"
[[ "$piped" == *'. 2 5 , \r \n'* ]] && pass "--csv reads standard input" || fail "--csv from standard input: $piped"
expect 2 "" "tallymere-calc: $work/missing.csv: " --csv "$work/missing.csv"

# The language of the messages, from the environment as gettext reads it; the C locale is English.
said() { env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "$@" "$calc" ba 1 2 2>&1 >/dev/null | head -n 1; }
[[ "$(said LANG=es_MX.UTF-8)" == "   El número de turnos debe ser al menos" ]] &&
    pass "LANG=es_MX gives Spanish" || fail "LANG=es_MX.UTF-8: $(said LANG=es_MX.UTF-8)"
[[ "$(said LANGUAGE=fr:ja LANG=fr_FR.UTF-8)" == "   打数は安打数以上で" ]] &&
    pass "LANGUAGE's list is followed to Japanese" || fail "LANGUAGE=fr:ja: $(said LANGUAGE=fr:ja LANG=fr_FR.UTF-8)"
[[ "$(said LANGUAGE=es LANG=C)" == "   The number of at-bats must be at least" ]] &&
    pass "the C locale stays English" || fail "LANGUAGE=es LANG=C: $(said LANGUAGE=es LANG=C)"

# The regional setting: without --decimal-separator the locale's separator, with it the option's.
if command -v localedef >/dev/null && [[ -f /usr/share/i18n/locales/de_DE ]]; then
    mkdir -p "$work/locales"
    if localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>"$work/localedef.log" ||
        [[ -f "$work/locales/de_DE.UTF-8/LC_NUMERIC" ]]; then
        regional() { env -u LC_ALL -u LC_NUMERIC -u LANG LOCPATH="$work/locales" "$@" "$calc" era 2 2 1; }
        [[ "$(regional LC_ALL=de_DE.UTF-8)" == "3,375" ]] && pass "LC_ALL gives the comma" ||
            fail "LC_ALL=de_DE.UTF-8: $(regional LC_ALL=de_DE.UTF-8)"
        [[ "$(regional LC_NUMERIC=de_DE.UTF-8)" == "3,375" ]] && pass "LC_NUMERIC gives the comma" ||
            fail "LC_NUMERIC=de_DE.UTF-8"
        [[ "$(regional LANG=de_DE.UTF-8)" == "3,375" ]] && pass "LANG gives the comma" || fail "LANG=de_DE.UTF-8"
        [[ "$(regional LANG=de_DE.UTF-8 LC_NUMERIC=C)" == "3.375" ]] && pass "LC_NUMERIC=C wins over LANG" ||
            fail "LC_NUMERIC=C over LANG"
        [[ "$(regional LC_ALL=xx_YY.UTF-8)" == "3.375" ]] && pass "an unknown locale gives the full stop" ||
            fail "unknown locale"
        got="$(env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 "$calc" --decimal-separator . era 2 2 1)"
        [[ "$got" == "3.375" ]] && pass "--decimal-separator wins over the locale" || fail "option over locale: $got"
        got="$(env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 LANGUAGE=ja "$calc" era 2 2 1)"
        [[ "$got" == "3,375" ]] && pass "the language leaves the separator to the locale" ||
            fail "LANGUAGE=ja with de_DE: $got"
        got="$(printf 'at_bats,hits\n3,1\n' | env LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 "$calc" --csv)"
        [[ "$got" == $'at_bats,hits,ba,notes\n3,1,",333333",' ]] && pass "a roster quotes the comma" ||
            fail "roster with the comma: $got"
    else
        echo "SKIP: localedef could not compile de_DE.UTF-8: $(cat "$work/localedef.log")"
    fi
else
    echo "SKIP (regional setting part): no localedef or no de_DE locale source (Debian: locales)"
fi

[[ $failures -eq 0 ]] || { echo "$failures failed" >&2; exit 1; }
