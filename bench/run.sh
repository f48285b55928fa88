#!/usr/bin/env bash
# Runs every benchmark program and prints its figures.
set -euo pipefail
build="${1:-build}"
for b in "$build"/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
