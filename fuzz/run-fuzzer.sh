#!/bin/sh
# Runs one fuzz target for PLIMETRA_FUZZ_SECONDS (default 60) seconds on its corpus in the build
# folder, which grows from run to run. Any finding leaves a crash-* file next to the corpus and
# fails the test.
#   run-fuzzer.sh TARGET CORPUS_DIR [libFuzzer options...]
set -eu
target=$1
corpus=$2
shift 2
seconds=${PLIMETRA_FUZZ_SECONDS:-60}
mkdir -p "$corpus"
cd "$(dirname "$corpus")"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$(pwd)/$(basename "$target")-" "$@" "$corpus"
