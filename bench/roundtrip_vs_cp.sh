#!/usr/bin/env bash
# Wall time of `nuvask-tool roundtrip` against `cp` of the same .GAM file; the goal is a
# ratio of no more than 1.5. roundtrip syncs the file before it takes OUT's place, which cp
# does not, so a copy that syncs too (dd conv=fsync) is timed beside them.
# Usage: bench/roundtrip_vs_cp.sh [GAME.GAM] [path/to/nuvask-tool]
# Uses hyperfine when it is installed, else a timed loop of many runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${2:-$root/build/tools/nuvask-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $tool ]]; then
    echo "roundtrip_vs_cp: $tool not built (cmake --build build)" >&2
    exit 2
fi
if [[ $# -ge 1 ]]; then
    cp "$1" "$work/in.GAM"
else
    "$tool" demo "$work/in.GAM"
fi
in=$work/in.GAM

if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N --warmup 50 --runs 1000 --export-json "$work/times.json" \
        "cp $in $work/copy.GAM" "$tool roundtrip $in $work/out.GAM" \
        "dd if=$in of=$work/synced.GAM conv=fsync status=none" >&2
    python3 - "$work/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
cp, rt, dd = r[0]["mean"], r[1]["mean"], r[2]["mean"]
print(f"cp        {cp * 1e3:.3f} ms ± {r[0]['stddev'] * 1e3:.3f}")
print(f"roundtrip {rt * 1e3:.3f} ms ± {r[1]['stddev'] * 1e3:.3f}")
print(f"dd fsync  {dd * 1e3:.3f} ms ± {r[2]['stddev'] * 1e3:.3f}")
print(f"ratio     {rt / cp:.2f} (against the synced copy {rt / dd:.2f})")
PY
else
    runs=500
    time_of() {
        local start end
        start=$(date +%s%N)
        for ((i = 0; i < runs; ++i)); do "$@"; done
        end=$(date +%s%N)
        echo $(((end - start) / runs))
    }
    cp_ns=$(time_of cp "$in" "$work/copy.GAM")
    rt_ns=$(time_of "$tool" roundtrip "$in" "$work/out.GAM")
    dd_ns=$(time_of dd if="$in" of="$work/synced.GAM" conv=fsync status=none)
    awk -v c="$cp_ns" -v r="$rt_ns" -v d="$dd_ns" 'BEGIN {
        printf "cp        %.3f ms\nroundtrip %.3f ms\ndd fsync  %.3f ms\nratio     %.2f (against the synced copy %.2f)\n",
               c / 1e6, r / 1e6, d / 1e6, r / c, r / d }'
fi
