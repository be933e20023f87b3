#!/usr/bin/env python3
# The page's two speed figures, seen from outside through Chromium's DevTools protocol:
# - first paint: from the navigation to the first screenshot that shows the demo galaxy's map as
#   the settled page shows it, on a fresh profile over localhost each run; the goal is within 1 s
#   (a fresh profile draws the names, in the page's own font, so the settled page is the
#   reference, not the desktop's export);
# - nuvask.wasm as served compressed (gzip -9); the goal is under 8 MB.
# Usage: bench/web_page_bench.py [DIST_WEB [RUNS]]
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import devtools  # noqa: E402
import page  # noqa: E402


# The map's part of the page: the window's left side below its menu and toolbar.
MAP_AREA = '520x400+6+110'


def map_pixels(png):
    return subprocess.run(['convert', 'png:-', '-crop', MAP_AREA, '-depth', '8', 'rgb:-'], input=png,
                          check=True, capture_output=True).stdout


def first_paint(browser, url, timeout=60):
    browser.call('Page.enable')
    browser.call('Runtime.enable')
    shots = []
    start = time.monotonic()
    browser.call('Page.navigate', url=url)
    # Screenshots back to back until the page has settled (the same map area three times running).
    while time.monotonic() - start < timeout:
        try:
            shots.append((time.monotonic() - start, browser.screenshot_bytes()))
        except devtools.Failure:
            time.sleep(0.01)
            continue
        if len(shots) >= 3 and browser.evaluate('document.title').endswith(' - nuvask'):
            last = [map_pixels(shot) for _, shot in shots[-3:]]
            if last[0] == last[1] == last[2] and len(set(last[0])) > 1:
                settled = last[0]
                return next(taken for taken, shot in shots if map_pixels(shot) == settled)
    raise devtools.Failure(f'the page did not settle within {timeout} s')


def main():
    dist = sys.argv[1] if len(sys.argv) > 1 else os.path.join(page.ROOT, 'dist', 'web')
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    wasm = os.path.join(dist, 'nuvask.wasm')
    with open(wasm, 'rb') as f:
        raw = f.read()
    packed = len(gzip.compress(raw, compresslevel=9))
    print(f'nuvask.wasm: {len(raw) / 1e6:.2f} MB, gzip -9 {packed / 1e6:.2f} MB (goal: under 8 MB)')
    times = []
    with devtools.served(dist) as url:
        for _ in range(runs):
            with devtools.Browser() as browser:
                times.append(first_paint(browser, url))
    print(f'first paint over {runs} fresh profiles: median {statistics.median(times):.3f} s, '
          f'min {min(times):.3f} s, max {max(times):.3f} s (goal: within 1 s)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
