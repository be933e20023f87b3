#!/usr/bin/env python3
# The page's two speed figures, seen from outside through Chromium's DevTools protocol:
# - first paint: from the navigation to the first screenshot that shows the demo galaxy's map,
#   on a fresh profile over localhost each run; the goal is within 1 s;
# - nuvask.wasm as served compressed (gzip -9); the goal is under 8 MB.
# Usage: bench/web_page_bench.py [DIST_WEB [DESKTOP_BUILD [RUNS]]]
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import devtools  # noqa: E402
import page  # noqa: E402


def main():
    dist = sys.argv[1] if len(sys.argv) > 1 else os.path.join(page.ROOT, 'dist', 'web')
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(page.ROOT, 'build')
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    wasm = os.path.join(dist, 'nuvask.wasm')
    with open(wasm, 'rb') as f:
        raw = f.read()
    packed = len(gzip.compress(raw, compresslevel=9))
    print(f'nuvask.wasm: {len(raw) / 1e6:.2f} MB, gzip -9 {packed / 1e6:.2f} MB (goal: under 8 MB)')
    times = []
    with page.work_folder() as work:
        picture = page.desktop_map(build, work)
        with devtools.served(dist) as url:
            for _ in range(runs):
                with devtools.Browser() as browser:
                    seconds, _place = page.load_until_map(browser, url, picture, work)
                    times.append(seconds)
    print(f'first paint over {runs} fresh profiles: median {statistics.median(times):.3f} s, '
          f'min {min(times):.3f} s, max {max(times):.3f} s (goal: within 1 s)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
