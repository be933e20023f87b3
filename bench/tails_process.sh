#!/usr/bin/env bash
# nuvask-tool on games with long tails, as whole processes. The goals:
# - roundtrip of a 60 MiB tail within 2 x `cp` followed by `sync` of the copy;
# - dump of a game with a 64 MiB tail within 1.5 x dump of the same game without it;
# - diff --json of two games with 64 MiB tails that differ at both ends within 1 s;
# - apply's peak memory (maximum resident set) at most 3 x the patch's size, for a patch of
#   1,000,000 one-byte runs and for the patch that rewrites a 64 MiB tail whole.
# Usage: bench/tails_process.sh [path/to/nuvask-tool]. Needs hyperfine and GNU time
# (/usr/bin/time); the files (about 700 MB) go to a temporary folder that is removed after.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tool=${1:-$root/build/tools/nuvask-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $tool ]]; then
    echo "tails_process: $tool not built (cmake --build build)" >&2
    exit 2
fi
for needed in hyperfine /usr/bin/time python3; do
    command -v "$needed" >/dev/null || { echo "tails_process: $needed is missing" >&2; exit 2; }
done

"$tool" demo "$work/demo.GAM"
python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
image = open(os.path.join(work, "demo.GAM"), "rb").read()
rng = random.Random(64)
def tail(size):
    return bytearray(rng.getrandbits(8 * size).to_bytes(size, "little"))
open(os.path.join(work, "t60.GAM"), "wb").write(image + tail(60 << 20))
before = tail(64 << 20)
open(os.path.join(work, "a.GAM"), "wb").write(image + before)
after = bytearray(before)
after[0] ^= 0xFF
after[-1] ^= 0xFF
open(os.path.join(work, "b.GAM"), "wb").write(image + after)
step = len(before) // 1000000
with open(os.path.join(work, "runs.json"), "w") as out:
    out.write("[\n" + ",\n".join(
        '{"table": "bytes", "offset": %d, "old": "%02X", "new": "%02X"}'
        % (len(image) + n * step, before[n * step], before[n * step] ^ 0xFF) for n in range(1000000)) + "\n]\n")
PY
set +e
"$tool" diff --json "$work/a.GAM" "$work/b.GAM" >"$work/rewrite.json"
[[ $? == 1 ]] || { echo "tails_process: diff --json failed" >&2; exit 2; }
set -e

hyperfine -N --warmup 5 --runs 40 --export-json "$work/roundtrip.json" \
    "$tool roundtrip $work/t60.GAM $work/out.GAM" "sh -c 'cp $work/t60.GAM $work/copy.GAM && sync $work/copy.GAM'" >&2
hyperfine -N --warmup 20 --runs 200 --output=null --export-json "$work/dump.json" \
    "$tool dump $work/demo.GAM" "$tool dump $work/t60.GAM" >&2
hyperfine -N --warmup 2 --runs 10 --output=null --export-json "$work/diff.json" \
    "$tool diff --json $work/a.GAM $work/b.GAM" -i >&2
python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
def times(name):
    return [(r["median"], r["mean"], r["min"]) for r in json.load(open(os.path.join(work, name)))["results"]]
(rt, cp) = times("roundtrip.json")
print(f"roundtrip 60 MiB   median {rt[0] * 1e3:.1f} ms, mean {rt[1] * 1e3:.1f} ms")
print(f"cp + sync 60 MiB   median {cp[0] * 1e3:.1f} ms, mean {cp[1] * 1e3:.1f} ms")
print(f"  ratio            {rt[0] / cp[0]:.2f} (medians), {rt[1] / cp[1]:.2f} (means)")
(plain, tail) = times("dump.json")
print(f"dump without tail  median {plain[0] * 1e3:.2f} ms; with a 60 MiB tail {tail[0] * 1e3:.2f} ms: ratio {tail[0] / plain[0]:.2f}")
(diff,) = times("diff.json")
print(f"diff --json 64 MiB tails, to /dev/null: median {diff[0] * 1e3:.0f} ms")
PY
for patch in runs rewrite; do
    size=$(stat -c %s "$work/$patch.json")
    /usr/bin/time -f "%M %e" -o "$work/time" "$tool" apply "$work/a.GAM" "$work/$patch.json" "$work/out.GAM"
    read -r rss seconds <"$work/time"
    awk -v p="$patch" -v s="$size" -v r="$rss" -v t="$seconds" 'BEGIN {
        printf "apply %-8s patch %.1f MB: %.2f s, peak %.1f MB (%.2f x the patch)\n", p, s / 1e6, t, r * 1024 / 1e6, r * 1024 / s }'
done
