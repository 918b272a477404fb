#!/usr/bin/env bash
# The page's benchmark: the calculator's page in build-web/web/ beside the plain HTML page of the
# same window (build-web/bench/web/plain/), in headless Chromium, medians over RUNS interleaved
# runs (default 21). Exits 1 when a target is missed; run.js says what it measures.
#
#   bench/web/run.sh [BUILD_DIR] [RUNS]      (defaults: build-web 21)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-web}"
runs="${2:-21}"
[[ -d "$build" ]] || { echo "no build in $build: cmake --preset web && cmake --build --preset web" >&2; exit 2; }
command -v node >/dev/null || { echo "node is missing (Debian package nodejs)" >&2; exit 2; }
[[ -d "$here/../../tests/web/node_modules/playwright-core" ]] ||
    { echo "playwright-core is missing: scripts/setup browser installs it" >&2; exit 2; }
exec node "$here/run.js" "$build" "$runs"
