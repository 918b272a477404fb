#!/usr/bin/env bash
# The version resource of each Windows program, as Explorer's Details tab shows it: the
# project's version as file and product version, the product's name, the publisher and the
# program's own description, read through the version API under Wine.
#
#   tests/e2e/win32/version_resource_test.sh VERSION_PROBE.exe VERSION PROGRAM.exe=DESCRIPTION...
source "$(dirname "$0")/../lib/wine_session.sh"

probe="$1"
version="$2"
shift 2
wine_require_tools
wine_require_programs "$probe" "${@%%=*}"
wine_start_session

for entry in "$@"; do
    program="${entry%%=*}"
    name="$(basename "$program")"
    expect_eq "the version resource of $name" \
        "FileVersion(fixed)=$version.0
ProductVersion(fixed)=$version.0
CompanyName=The Tallymere developers
FileDescription=${entry#*=}
FileVersion=$version
LegalCopyright=Copyright (c) 2026 The Tallymere developers
ProductName=Tallymere
ProductVersion=$version" \
        "$(wine "$probe" "$(winepath -w "$program")" 2>&1 | tr -d '\r')"
done
x11_finish
