#!/usr/bin/env bash
# Runs one libFuzzer target: first every regression case once, then fuzzing
# for ORVANEL_FUZZ_SECONDS (default 5) from the seed corpus. New inputs go to
# WORK/corpus, never into the repository; an input that fails is written to
# WORK/artifacts/ and should be copied to the target's regressions/ folder.
# Prints what the run did: inputs executed, seconds, corpus size.
#
#   run_fuzzer.sh FUZZER SEED_CORPUS REGRESSIONS WORK
set -euo pipefail
fuzzer=$1 seeds=$2 regressions=$3 work=$4
seconds=${ORVANEL_FUZZ_SECONDS:-5}
mkdir -p "$work/corpus" "$work/artifacts"

if [ -d "$regressions" ] && compgen -G "$regressions/*" >/dev/null; then
    "$fuzzer" -runs=1 "$regressions"/* >"$work/regressions.log" 2>&1 ||
        { tail -n 40 "$work/regressions.log"; echo "FAIL: a regression case fails again" >&2; exit 1; }
    echo "regressions: $(ls "$regressions" | wc -l) case(s) replayed"
fi

# Leak checks stay on, but Qt's and fontconfig's caches that live for the
# whole process are not leaks (see tests/sanitizers/lsan.supp).
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/fuzz.log"
    echo "FAIL: the fuzzer found a failing input; see $work/artifacts/" >&2
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log")
echo "fuzzed $(basename "$fuzzer"): ${runs:-?} inputs in ${seconds} s, corpus $(ls "$work/corpus" | wc -l) + $(ls "$seeds" | wc -l) seeds"
