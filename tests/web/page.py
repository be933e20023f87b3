# What the browser test and the page benchmark share: the demo galaxy's map as the desktop
# draws it, and loading the page until that map shows.
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SMOKE_MAP = os.path.join(ROOT, 'scripts', 'smoke-map')


def export_map(build, game, picture, *overlays):
    """The map of game as `nuvask --export-map` draws it with those overlays."""
    subprocess.run([os.path.join(build, 'app', 'nuvask'), '--export-map', picture, *overlays, game], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return picture


def desktop_map(build, work, *overlays):
    """The demo galaxy as `nuvask-tool demo` writes it and its map as `nuvask --export-map` draws it.
    The page's names are drawn in its own font, so only maps without names match pixel for pixel."""
    game = os.path.join(work, 'demo.GAM')
    picture = os.path.join(work, 'demo-map.png')
    subprocess.run([os.path.join(build, 'tools', 'nuvask-tool'), 'demo', game], check=True)
    return export_map(build, game, picture, *overlays)


def map_place(screen, picture):
    """Where the map's black field lies on the screenshot, or None while it is not there whole."""
    found = subprocess.run([sys.executable, SMOKE_MAP, 'find', screen, picture], capture_output=True, text=True)
    return tuple(map(int, found.stdout.split())) if found.returncode == 0 else None


def load_until_map(browser, url, picture, work, timeout=60):
    """Navigates to url and takes screenshots until one shows the map; returns the seconds from
    the navigation to the first screenshot that shows it and the map's place on it."""
    browser.call('Page.enable')
    browser.call('Runtime.enable')
    screen = os.path.join(work, 'screen.png')
    # Screenshots are taken back to back and looked at only now and then, so that finding the
    # map (slower than a screenshot) does not make the measured time coarser.
    shots = []

    def shows_map(index):
        with open(screen, 'wb') as f:
            f.write(shots[index][1])
        return map_place(screen, picture)

    start = time.monotonic()
    browser.call('Page.navigate', url=url)
    while time.monotonic() - start < timeout:
        for _ in range(5):
            taken = time.monotonic() - start
            try:
                shots.append((taken, browser.screenshot_bytes()))
            except devtools.Failure:
                # Between the old document and the new one there is nothing to take.
                time.sleep(0.01)
        if shots and shows_map(len(shots) - 1):
            first, last = 0, len(shots) - 1
            while first < last:
                middle = (first + last) // 2
                if shows_map(middle):
                    last = middle
                else:
                    first = middle + 1
            return shots[last][0], shows_map(last)
    raise devtools.Failure(f'the map did not show within {timeout} s; console: {browser.console()[-10:]}')


def work_folder():
    return tempfile.TemporaryDirectory(prefix='nuvask-web-')
