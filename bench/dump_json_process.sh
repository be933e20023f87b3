#!/usr/bin/env bash
# Wall time of `nuvask-tool dump GAME --json` as a whole process, output thrown away; the goal
# is at most 20 ms. Usage: bench/dump_json_process.sh [GAME.GAM] [path/to/nuvask-tool]
# The game defaults to the shared real game, else the demo galaxy. Uses hyperfine when it is
# installed, else a timed loop of many runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${2:-$root/build/tools/nuvask-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $tool ]]; then
    echo "dump_json_process: $tool not built (cmake --build build)" >&2
    exit 2
fi
game=${1:-$root/../shared/fixtures/real-2player.GAM}
if [[ ! -f $game ]]; then
    "$tool" demo "$work/demo.GAM"
    game=$work/demo.GAM
fi

if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N --warmup 20 --runs 300 --output=null "$tool dump $game --json" >&2
else
    runs=300
    start=$(date +%s%N)
    for ((i = 0; i < runs; ++i)); do "$tool" dump "$game" --json >/dev/null; done
    end=$(date +%s%N)
    awk -v t="$((end - start))" -v n="$runs" 'BEGIN { printf "dump --json %.3f ms per run\n", t / n / 1e6 }'
fi
