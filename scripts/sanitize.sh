#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/
# and runs the whole test suite under them. A full build takes about 25 minutes on two cores.
#
#   bash scripts/sanitize.sh [ctest -R pattern]
#
# Findings inside Qt or the system libraries are suppressed in scripts/sanitize.supp (one
# line each, with its reason); a finding in the project's own code fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${SANITIZE_BUILD:-build-sanitize}
JOBS=${JOBS:-2}

cmake -S . -B "$BUILD" -G Ninja -DJIANTU_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

SUPP="$PWD/scripts/sanitize.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$SUPP:print_stacktrace=1:halt_on_error=1"
# The key-and-mouse storm runs ten times longer here than in `make test`.
export JIANTU_STORM_STEPS=${JIANTU_STORM_STEPS:-3000} JIANTU_STORM_HANG=${JIANTU_STORM_HANG:-180}
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" ${1:+-R "$1"}
