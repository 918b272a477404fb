#!/usr/bin/env bash
# Shows that the fuzz targets notice faults: plants faults in the engine and in tallymere-calc's
# CSV reader one at a time and fuzzes each faulty build with its target (engine_fuzz, csv_fuzz)
# for at most RUNS inputs (default 200000), once from the target's seeds in fuzz/seeds and once
# from an empty corpus. Everything happens in a copy of the tree in a temporary folder; the
# working tree is never changed. The unchanged code is fuzzed first by each target and must pass. Prints a table (fault, caught, runs from the seeds, runs from nothing) and exits
# non-zero when the unchanged engine fails or a fault goes unnoticed in either run.
#
# Usage: fuzz/mutation_check.sh [RUNS]      (needs clang and the packages of scripts/setup)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200000}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/engine-mutation.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/src"
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -

echo "configuring a fuzz build in $work/build"
CC=clang CXX=clang++ cmake -S "$work/src" -B "$work/build" -G Ninja -DTALLYMERE_FUZZ=ON >/dev/null

build() {
    cmake --build "$work/build" --target engine_fuzz csv_fuzz >"$work/build.log" 2>&1
}

# What each target reads: its seeds and the longest input it is given.
seeds_of() { echo "$work/src/fuzz/seeds/${1%_fuzz}"; }
max_len_of() { [[ $1 == csv_fuzz ]] && echo 1024 || echo 256; }

# Fuzzes with TARGET as built last, from the seeds or from nothing (any further arguments are the
# corpus folders to read); prints "yes RUNS" when the target stopped on a failed check after RUNS
# inputs, "no RUNS" when it ran them all, "error" otherwise.
fuzz_once() {
    local target=$1 log=$work/fuzz.log corpus=$work/corpus
    shift
    rm -rf -- "$corpus" && mkdir "$corpus"
    local status=0
    "$work/build/fuzz/$target" -runs="$runs" -seed=1 -max_len="$(max_len_of "$target")" \
        -print_final_stats=1 -artifact_prefix="$work/" "$corpus" "$@" >"$log" 2>&1 || status=$?
    local executed
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [[ $status -eq 0 ]]; then
        echo "no ${executed:-?}"
    elif grep -q "^$target: " "$log"; then
        echo "yes ${executed:-?}"
    else
        echo "error (exit $status)"
    fi
}

# One planted fault: a name, a file and the exact text replaced in it, for the fuzz target named
# by $target.
names=() files=() froms=() tos=() targets=()
fault() { names+=("$1"); files+=("$2"); froms+=("$3"); tos+=("$4"); targets+=("$target"); }

target=engine_fuzz
fault "compact exponent form removed (blanked instead)" engine/result_text.cpp \
    'if (exponentNotation || integerPart > kVisible)
        return compactExponentText(form, separator, out);' ''
fault "first character dropped whatever it is" engine/result_text.cpp \
    "text.size() >= 2 && text[0] == '0' && text[1] == separator" '!text.empty()'
fault "winning-percentage warning turned into an error" engine/calculate.cpp \
    'if (first <= 0 && second <= 0) return ruleWarning();' \
    'if (first <= 0 && second <= 0) return inputError();'
fault "average rule warns on equal counts too" engine/calculate.cpp \
    'if (first < second) return ruleWarning();' 'if (first <= second) return ruleWarning();'
fault "15-digit rounding skipped (digits cut)" engine/decimal_form.cpp \
    '% 10 >= 5 && ++top' '% 10 >= 10 && ++top'
fault "compact form's rounding skipped (digits cut)" engine/decimal_form.cpp \
    "if (form.digits[count] >= '5') {" 'if (false) {'
fault "separator ignored by FormatGeneral" engine/number_text.cpp \
    'writeGeneral(decimalForm(value), options.decimalSeparator, text)' "writeGeneral(decimalForm(value), '.', text)"
fault "separator ignored by the result text" engine/result_text.cpp \
    'const char separator = options.decimalSeparator;' "const char separator = '.';"
fault "pitcher whole values with .000 up to 19" engine/result_text.cpp \
    "text[1] <= '8'" "text[1] <= '9'"
fault "fixed notation down to 0.00001" engine/decimal_form.cpp \
    'form.exponent < -3 || form.exponent > 15) return writeExponent' \
    'form.exponent < -4 || form.exponent > 15) return writeExponent'
fault "overflow check rejects INT32_MAX itself" engine/calculate.cpp \
    'if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;' \
    'if (value < INT32_MIN || value >= INT32_MAX) return std::nullopt;'
fault "quotient's ties rounded away from zero" engine/extended_precision.cpp \
    'if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) {' 'if (rest >= 0x400) {'

target=csv_fuzz
fault "quote inside an unquoted field not flagged" calc/csv_reader.cpp \
    'noteProblem(N_("a quote stands inside an unquoted field"));' ''

# Replaces the one occurrence of FROM by TO in FILE; fails when FROM is not found exactly once.
plant() {
    FROM=$2 TO=$3 perl -0777 -i -pe '$n = s/\Q$ENV{FROM}\E/$ENV{TO}/g; END { exit($n == 1 ? 0 : 1) }' "$1"
}

failed=0
build || { echo "the unchanged code does not build: see $work/build.log"; exit 1; }
for target in engine_fuzz csv_fuzz; do
    printf 'fuzzing the unchanged code with %s for %s runs from the seeds and from nothing... ' \
        "$target" "$runs"
    baseline="$(fuzz_once "$target" "$(seeds_of "$target")") $(fuzz_once "$target")"
    echo "$baseline"
    [[ $baseline == "no "*" no "* ]] || { echo "the unchanged code does not pass $target"; failed=1; }
done

# Each row: the fault, then "yes RUNS" or "no RUNS" from the seeds and from nothing.
rows=()
for i in "${!names[@]}"; do
    file=$work/src/${files[$i]}
    if ! plant "$file" "${froms[$i]}" "${tos[$i]}"; then
        row="error - error -"
        echo "  ${names[$i]}: the text to replace is not in ${files[$i]}"
    elif ! build; then
        row="error - error -"
        echo "  ${names[$i]}: the faulty code does not build"
    else
        row="$(fuzz_once "${targets[$i]}" "$(seeds_of "${targets[$i]}")") $(fuzz_once "${targets[$i]}")"
    fi
    cp "$root/${files[$i]}" "$file"
    printf '  %-50s %s\n' "${names[$i]}" "$row"
    rows+=("$row")
    [[ $row == "yes "*" yes "* ]] || failed=1
done

echo
line=$(printf -- '-%.0s' {1..52})
printf '| %-50s | %-6s | %10s | %12s |\n' fault caught "from seeds" "from nothing"
printf '|%s|--------|------------|--------------|\n' "$line"
for i in "${!names[@]}"; do
    read -r seeded seededRuns empty emptyRuns _ <<<"${rows[$i]}"
    caught=no
    [[ $seeded == yes && $empty == yes ]] && caught=yes
    printf '| %-50s | %-6s | %10s | %12s |\n' "${names[$i]}" "$caught" \
        "$([[ $seeded == yes ]] && echo "$seededRuns" || echo "not in $seededRuns")" \
        "$([[ $empty == yes ]] && echo "$emptyRuns" || echo "not in $emptyRuns")"
done
exit "$failed"
