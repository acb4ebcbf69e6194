#!/bin/bash
# Runs each fuzz target to RUNS executions in all, WORKERS libFuzzer processes at a time on one
# corpus (each reloads what the others find), and prints each target's total, wall time and
# rate. A finding (a crash, a sanitizer report, a run over 10 s: a hang) stops it with exit
# status 1; its input is left in FUZZ_DIR as crash-*, leak-* or timeout-*, the log beside it.
#
# usage: fuzz_long.sh FUZZ_DIR SOURCE_DIR RUNS WORKERS TARGET:SEEDS...
set -u
fuzz_dir=$1 source_dir=$2 runs=$3 workers=$4
shift 4
per_worker=$(((runs + workers - 1) / workers))
mkdir -p "$fuzz_dir/logs"
printf '%-20s %12s %8s %10s %10s\n' target runs seconds 'a second' 'a core'
for pair in "$@"; do
    target=${pair%%:*} seeds=${pair#*:}
    mkdir -p "$fuzz_dir/corpus/$target"
    rm -f "$fuzz_dir"/logs/"$target"-*.log
    start=$(date +%s.%N)
    pids=()
    for worker in $(seq "$workers"); do
        (cd "$fuzz_dir" && exec "./fuzz_$target" -runs="$per_worker" -max_len=8192 -timeout=10 \
            -print_final_stats=1 "corpus/$target" "$source_dir/fuzz/corpus/$seeds" \
            > "logs/$target-$worker.log" 2>&1) &
        pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    end=$(date +%s.%N)
    total=$(cat "$fuzz_dir"/logs/"$target"-*.log |
        awk '/stat::number_of_executed_units/ { sum += $2 } END { print sum + 0 }')
    awk -v t="$target" -v n="$total" -v s="$start" -v e="$end" -v w="$workers" 'BEGIN {
        printf "%-20s %12d %8.0f %10.0f %10.0f\n", t, n, e - s, n / (e - s), n / (e - s) / w }'
    if [ "$failed" -ne 0 ] || [ "$total" -lt "$runs" ]; then
        echo "fuzz_$target: a finding, or fewer runs than $runs; see $fuzz_dir/logs/$target-*.log" >&2
        exit 1
    fi
done
echo "every target: $runs runs, no finding"
