#!/usr/bin/env bash
# Runs each fuzz target for a while: run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
# New inputs go to BUILD_DIR/fuzz-corpus/<target>, never into the seeds; a finding is saved as
# BUILD_DIR/fuzz-findings/<target>-crash-... and fails the run.
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")"
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(fuzz_telegramm fuzz_empfang fuzz_empfangsparser fuzz_adapterparser fuzz_einstellungen
        fuzz_werkzeugtabelle fuzz_nullpunkttabelle fuzz_memo)
fi

# Saves go through fsync; in memory that costs nothing.
if [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

status=0
for t in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$t"
    findings="$build/fuzz-findings"
    mkdir -p "$corpus" "$findings"
    log="$build/fuzz-$t.log"
    echo "== $t: ${seconds}s"
    if ! "$build/bin/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/$t-" -print_final_stats=1 \
        "$corpus" "corpus/$t" >"$log" 2>&1; then
        status=1
        echo "   FINDING, see $log"
        tail -n 40 "$log"
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^stat::new_units_added' "$log" \
        | sed 's/^/   /' || true
done
exit $status
