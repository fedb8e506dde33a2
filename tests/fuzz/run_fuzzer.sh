#!/bin/bash
# run_fuzzer.sh FUZZER SECONDS WORK_FOLDER [SEED_FOLDER...]
# Runs a movie library's libFuzzer target for SECONDS (0: until stopped) on the corpus kept in WORK_FOLDER/corpus,
# started from the seed folders that exist, with the dictionary of BIK and RPL header fields. An input that makes
# the library fault, hang or take too much memory is written into WORK_FOLDER/crashes/ and the run fails.
set -euo pipefail
fuzzer=$1 seconds=$2 work=$3
shift 3
folders=()
for folder in "$@"; do
    [ -d "$folder" ] && folders+=("$folder")
done
mkdir -p "$work/corpus" "$work/crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# -timeout: seconds one movie may take to play whole on the target's own clock; -rss_limit_mb: the process's
# peak memory, the largest picture the libraries accept (platform/media/movie_bounds.h) included, under AddressSanitizer.
exec "$fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=16384 \
    -dict="$(dirname "$0")/movie_header_fields.dict" -artifact_prefix="$work/crashes/" -print_final_stats=1 \
    "$work/corpus" "${folders[@]}"
