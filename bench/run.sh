#!/usr/bin/env bash
# Runs every benchmark program and prints its figures.
# games_bench plays each game for 60 seconds in real time (GAMES_BENCH_SECONDS to change it).
# The others run offscreen; BENCH_PLATFORM=xcb (with DISPLAY set) runs them on an X display,
# where painting and start-up cost what they cost users.
set -euo pipefail
build="${1:-build}"
for b in "$build"/bench/*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  case "$(basename "$b")" in bare_window | floor_window) continue ;; esac  # start-up yardsticks
  echo "== $(basename "$b")"
  if [ "$(basename "$b")" = games_bench ]; then
    QT_QPA_PLATFORM=offscreen "$b" "${GAMES_BENCH_SECONDS:-60}"
  else
    QT_QPA_PLATFORM="${BENCH_PLATFORM:-offscreen}" "$b"
  fi
done
