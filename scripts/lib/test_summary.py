#!/usr/bin/env python3
"""The closing table of scripts/test: passed, failed and skipped tests of each suite, the
reasons of the skipped ones, the names of the failed ones, and the plain total line last.

    test_summary.py RESULTS_DIR SUITE...

Each SUITE is read from RESULTS_DIR/SUITE.xml (CTest's --output-junit) and from
RESULTS_DIR/SUITE.tsv (lines "NAME<TAB>passed|failed|skipped<TAB>REASON" for the steps that are
no CTest test: builds, the package's checks). A suite with neither has failed. Exits 1 when a
test failed, 0 otherwise.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree


def skip_reason(case):
    """What the test said when it skipped (its "SKIP: ..." line), else what CTest says."""
    output = case.findtext("system-out") or ""
    for line in output.splitlines():
        if line.startswith("SKIP: "):
            return line[len("SKIP: "):].strip()
    skipped = case.find("skipped")
    message = skipped.get("message", "") if skipped is not None else ""
    return message or case.get("status", "") or "no reason given"


def read_suite(directory, suite):
    """[(name, outcome, reason)] of one suite; None when nothing was recorded."""
    results = []
    found = False
    junit = os.path.join(directory, suite + ".xml")
    if os.path.exists(junit):
        found = True
        for case in ElementTree.parse(junit).getroot().iter("testcase"):
            status = case.get("status", "")
            if case.find("failure") is not None or status == "fail":
                results.append((case.get("name"), "failed", ""))
            elif case.find("skipped") is not None or status in ("notrun", "disabled"):
                results.append((case.get("name"), "skipped", skip_reason(case)))
            else:
                results.append((case.get("name"), "passed", ""))
    steps = os.path.join(directory, suite + ".tsv")
    if os.path.exists(steps):
        found = True
        with open(steps, encoding="utf-8") as lines:
            for line in lines:
                name, outcome, reason = (line.rstrip("\n").split("\t") + ["", ""])[:3]
                results.append((name, outcome, reason))
    return results if found else None


def main():
    directory, suites = sys.argv[1], sys.argv[2:]
    rows = []
    failures = []
    total = {"passed": 0, "failed": 0, "skipped": 0}
    for suite in suites:
        results = read_suite(directory, suite)
        if results is None:
            results = [("(suite)", "failed", "recorded no result")]
        counts = {outcome: sum(1 for r in results if r[1] == outcome) for outcome in total}
        for outcome in total:
            total[outcome] += counts[outcome]
        reasons = [f"{name}: {reason}" for name, outcome, reason in results if outcome == "skipped"]
        rows.append((suite, counts, reasons))
        failures += [f"{suite}: {name}" + (f" ({reason})" if reason else "")
                     for name, outcome, reason in results if outcome == "failed"]

    if failures:
        print("\nFailed:")
        for failure in failures:
            print(f"  {failure}")
    width = max([len("suite"), len("total")] + [len(suite) for suite, _, _ in rows])
    print()
    print(f"{'suite':<{width}}  {'passed':>6}  {'failed':>6}  {'skipped':>7}  skipped because")
    for suite, counts, reasons in rows + [("total", total, [])]:
        print(f"{suite:<{width}}  {counts['passed']:>6}  {counts['failed']:>6}  "
              f"{counts['skipped']:>7}  {reasons[0] if reasons else ''}".rstrip())
        for reason in reasons[1:]:
            print(f"{'':<{width + 27}}  {reason}")
    print(f"{total['passed']} passed, {total['failed']} failed, {total['skipped']} skipped")
    return 1 if total["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
