#!/usr/bin/env bash
# Builds the fuzz entry points of tests/fuzz/ with clang, libFuzzer, ASan and UBSan into
# build-fuzz/ and runs each for a given time, starting from its committed seed corpus.
#
#   bash scripts/fuzz.sh [seconds per target, default 600] [target ...]
#
# Targets: ini text rtf samplepage wubitable picturelib lessonlibrary keylesson wordlist
# (all when none is named).
# New inputs found are kept in build-fuzz/corpus/<target>/ (not committed); a crash leaves
# build-fuzz/crash-<target>-* and ends the run with a failure. Add every crash input to
# tests/fuzz/corpus/<target>/ once its fault is fixed, so `make test` replays it for good.
# Needs the Debian packages clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-600}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(ini text rtf samplepage wubitable picturelib lessonlibrary keylesson wordlist)
BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${JOBS:-2}

for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    echo "fuzz.sh needs the Debian package $p (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
  }
done

cmake -S . -B "$BUILD" -G Ninja -DJIANTU_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$t"
  echo "== fuzz_$t for ${SECONDS_EACH}s"
  if ! "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=65536 \
        -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD/crash-$t-" \
        "$BUILD/corpus/$t" "tests/fuzz/corpus/$t" 2>&1 | tee "$BUILD/fuzz-$t.log" \
        | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)"; then
    :
  fi
  if grep -q -E "ERROR: (AddressSanitizer|libFuzzer|UndefinedBehaviorSanitizer)|runtime error|deadly signal" "$BUILD/fuzz-$t.log"; then
    echo "fuzz_$t: FINDING, see $BUILD/fuzz-$t.log" >&2
    status=1
  fi
done
exit $status
