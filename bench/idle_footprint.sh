#!/usr/bin/env bash
# Idle footprint of a settled Vantrel (RSS, PSS, CPU per idle minute, wake-ups per second)
# under Xvfb with a tray host, measured by ../shared/tools/idle-footprint.sh.
# Usage: bench/idle_footprint.sh [PATH_TO_VANTREL]  (default: the release build, built first)
# The home directory is seeded with a config that has already shown the first-start
# window, as on every start after the first one.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOOL="${VANTREL_FOOTPRINT_TOOL:-$ROOT/../shared/tools/idle-footprint.sh}"
APP="${1:-}"
if [ -z "$APP" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${VANTREL_JOBS:-2}" >/dev/null
    APP="$ROOT/build/release/src/app/vantrel"
fi
SEED="$(mktemp -d)"
trap 'rm -rf "$SEED"' EXIT
mkdir -p "$SEED/.config/vantrel"
echo "tray_hint_shown = true" >"$SEED/.config/vantrel/config.toml"
SEED_DIR="$SEED" bash "$TOOL" vantrel "${SETTLE_SECONDS:-10}" "${WINDOW_SECONDS:-60}" -- "$APP"
