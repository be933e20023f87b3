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


def pixels(png):
    """The width, height and RGB bytes of a PNG screenshot."""
    size = subprocess.run(['identify', '-format', '%w %h', 'png:-'], input=png, check=True,
                          capture_output=True).stdout.split()
    data = subprocess.run(['convert', 'png:-', '-depth', '8', 'rgb:-'], input=png, check=True,
                          capture_output=True).stdout
    return int(size[0]), int(size[1]), data


def changed_box(before, after):
    """The smallest rectangle (left, top, right, bottom; inclusive) holding every pixel that
    differs between two screenshots of one size; None when they are the same."""
    width, height, a = pixels(before)
    _, _, b = pixels(after)
    rows = [y for y in range(height) if a[y * width * 3:(y + 1) * width * 3] != b[y * width * 3:(y + 1) * width * 3]]
    if not rows:
        return None
    left, right = width, -1
    for y in rows:
        line_a, line_b = a[y * width * 3:(y + 1) * width * 3], b[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            if line_a[x * 3:x * 3 + 3] != line_b[x * 3:x * 3 + 3]:
                left = min(left, x)
                break
        for x in range(width - 1, -1, -1):
            if line_a[x * 3:x * 3 + 3] != line_b[x * 3:x * 3 + 3]:
                right = max(right, x)
                break
    return left, rows[0], right, rows[-1]


def pixel(png, x, y):
    width, _, data = pixels(png)
    at = (y * width + x) * 3
    return tuple(data[at:at + 3])


# The page's window frame round a dialog: the active title bar's colour and the frame's outer line.
TITLE_BAR = bytes((48, 140, 198))
FRAME_LINE = bytes((118, 118, 118))


def dialog_frame(png):
    """Where the active dialog's frame lies on a screenshot: (left, top, right, bottom) of its title
    bar's left and top and of the frame's outer lines at its right and bottom, each None when that
    line is not on the screenshot (the dialog is cut off there); None when no title bar shows."""
    width, height, data = pixels(png)

    def at(x, y):
        return data[(y * width + x) * 3:(y * width + x) * 3 + 3]
    titled = [y for y in range(height) if TITLE_BAR in data[y * width * 3:(y + 1) * width * 3]]
    if not titled:
        return None
    top = titled[0]
    row = data[top * width * 3:(top + 1) * width * 3]
    xs = [x for x in range(width) if row[x * 3:x * 3 + 3] == TITLE_BAR]
    left, title_right, title_bottom = xs[0], xs[-1], titled[-1]
    samples_x = [left + (title_right - left) * i // 8 for i in range(1, 8)]
    bottom = next((y for y in range(title_bottom + 1, height)
                   if all(at(x, y) == FRAME_LINE for x in samples_x)), None)
    samples_y = [title_bottom + ((bottom or height - 1) - title_bottom) * i // 8 for i in range(1, 8)]
    right = next((x for x in range(title_right + 1, width)
                  if all(at(x, y) == FRAME_LINE for y in samples_y)), None)
    return left, top, right, bottom


def work_folder():
    return tempfile.TemporaryDirectory(prefix='nuvask-web-')
