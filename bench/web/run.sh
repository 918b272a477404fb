#!/usr/bin/env bash
# The page's benchmark: the calculator's page in build-web/web/ beside the plain HTML page of the
# same window with a one-statistic script (build-web/bench/web/plain/), both
#  - in headless Chromium without throttling (run.js, playwright-core): first paint, the first
#    answer a click can show, transfer, memory and Calculate to answer, medians over RUNS
#    interleaved runs (default 21);
#  - in Lighthouse's mobile profile (lighthouse.mjs): first and largest contentful paint, time to
#    interactive, bytes of the first visit and the scores, medians over LH_RUNS runs (default 5).
# Exits 1 when a target of either is missed; each file's head says what it measures.
#
#   bench/web/run.sh [BUILD_DIR] [RUNS] [LH_RUNS]      (defaults: build-web 21 5)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-web}"
runs="${2:-21}"
lh_runs="${3:-5}"
[[ -d "$build" ]] || { echo "no build in $build: cmake --preset web && cmake --build --preset web" >&2; exit 2; }
command -v node >/dev/null || { echo "node is missing (Debian package nodejs)" >&2; exit 2; }
[[ -d "$here/../../tests/web/node_modules/playwright-core" ]] ||
    { echo "playwright-core is missing: scripts/setup browser installs it" >&2; exit 2; }
[[ -d "$here/node_modules/lighthouse" ]] ||
    { echo "Lighthouse is missing: scripts/setup browser installs it" >&2; exit 2; }
export CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}"
node "$here/run.js" "$build" "$runs"
headless=$?
echo
node "$here/lighthouse.mjs" "$build" "$lh_runs"
lighthouse=$?
(( headless == 2 || lighthouse == 2 )) && exit 2
(( headless == 0 && lighthouse == 0 ))
