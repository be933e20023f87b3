#!/usr/bin/env python3
# The page in a headless Chromium: served as any static server serves it, opened on a fresh
# profile, it draws the demo galaxy exactly as the desktop's --export-map does and names it in
# the tab's title. With the shared real game at hand, the game goes in through the browser's
# file chooser and must draw the desktop's map; Orion is dragged to a free place, and Save must
# download the bytes that the desktop tool's patch of that drop writes.
#   page_test.py DIST_WEB DESKTOP_BUILD
import filecmp
import os
import subprocess
import sys
import time

import devtools
import page

EXPECTED_TITLE = 'Demo galaxy - nuvask'
PAGE_TEXT = 'Your game never leaves this browser'
REAL_GAME = os.path.join(page.ROOT, '..', 'shared', 'fixtures', 'real-2player.GAM')
REAL_TITLE = 'real-2player.GAM - nuvask'
# The toolbar's Open and Save buttons, from the map's place (the window shows the bitmap's
# square from (5, 5) on, below the menu bar and the toolbar).
OPEN_BUTTON = (20, -20)
SAVE_BUTTON = (44, -20)
SQUARE_LEFT, SQUARE_TOP = 5, 5


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise devtools.Failure(f'{what} within {seconds} s')


def shown_map(browser, picture, work):
    screen = os.path.join(work, 'screen.png')
    browser.screenshot(screen)
    return page.map_place(screen, picture)


def open_drag_and_save(browser, build, place, work, failures):
    tool = os.path.join(build, 'tools', 'nuvask-tool')
    picture = os.path.join(work, 'real-map.png')
    subprocess.run([os.path.join(build, 'app', 'nuvask'), '--export-map', picture, REAL_GAME], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    dump = os.path.join(work, 'game.json')
    with open(dump, 'w') as f:
        subprocess.run([tool, 'dump', '--json', REAL_GAME], check=True, stdout=f)
    patch = os.path.join(work, 'drop.json')
    planned = subprocess.run([sys.executable, page.SMOKE_MAP, 'plan', dump, patch], check=True,
                             capture_output=True, text=True).stdout.split()
    orion_x, orion_y, drop_x, drop_y = map(int, planned)
    expected = os.path.join(work, 'expected.GAM')
    subprocess.run([tool, 'apply', REAL_GAME, patch, expected, '--recompute-masks'], check=True)

    # File > Open: the chooser is answered over the protocol with the real game.
    browser.call('Page.setInterceptFileChooserDialog', enabled=True)
    browser.click(place[0] + OPEN_BUTTON[0], place[1] + OPEN_BUTTON[1])
    chooser = wait_for(lambda: browser.take_event('Page.fileChooserOpened'), 10, 'no file chooser opened')
    browser.call('DOM.setFileInputFiles', files=[os.path.abspath(REAL_GAME)],
                 backendNodeId=chooser['params']['backendNodeId'])
    wait_for(lambda: browser.evaluate('document.title') == REAL_TITLE, 20,
             f'the title did not become {REAL_TITLE!r}')
    real_place = wait_for(lambda: shown_map(browser, picture, work), 20,
                          "the real game's map as the desktop draws it did not show")
    print(f'page_test: the real game opened through the chooser, its map at {real_place}')

    # The hover mark on Orion shows that the press will pick the system up.
    x = real_place[0] - SQUARE_LEFT + orion_x
    y = real_place[1] - SQUARE_TOP + orion_y
    browser.mouse('mouseMoved', x - 20, y)
    browser.mouse('mouseMoved', x, y)
    wait_for(lambda: not shown_map(browser, picture, work), 10, f'no hover mark on Orion at {x},{y}')
    browser.mouse('mousePressed', x, y)
    for step in range(1, 5):
        browser.mouse('mouseMoved', x + (drop_x - orion_x) * step // 4, y + (drop_y - orion_y) * step // 4,
                      buttons=1)
    browser.mouse('mouseReleased', x + drop_x - orion_x, y + drop_y - orion_y)

    downloads = os.path.join(work, 'downloads')
    os.mkdir(downloads)
    browser.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
    browser.click(real_place[0] + SAVE_BUTTON[0], real_place[1] + SAVE_BUTTON[1])
    saved = os.path.join(downloads, 'real-2player.GAM')
    wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 20, 'Save downloaded no real-2player.GAM')
    # Chromium writes the download under another name and renames it when it is whole.
    time.sleep(0.5)
    if not filecmp.cmp(saved, expected, shallow=False):
        failures.append("the downloaded save differs from the desktop tool's patch of the drop")
    else:
        print("page_test: Orion dragged and saved; the download equals the desktop tool's patch")


def main(dist, build):
    failures = []
    with page.work_folder() as work:
        picture = page.desktop_map(build, work)
        with devtools.served(dist) as url, devtools.Browser() as browser:
            seconds, place = page.load_until_map(browser, url, picture, work)
            print(f'page_test: the map shows at {place} after {seconds:.2f} s')
            title = browser.evaluate('document.title')
            if title != EXPECTED_TITLE:
                failures.append(f'document.title is {title!r}, not {EXPECTED_TITLE!r}')
            text = browser.evaluate('document.body.innerText')
            if PAGE_TEXT not in text:
                failures.append(f'the page does not say {PAGE_TEXT!r}')
            if os.path.exists(REAL_GAME):
                open_drag_and_save(browser, build, place, work, failures)
            else:
                print('page_test: skipped the real game: no', REAL_GAME)
            errors = [line for line in browser.console() if 'Error' in line]
            if errors:
                failures.append(f'the console reported: {errors}')
    for failure in failures:
        print('page_test: FAILED:', failure, file=sys.stderr)
    print('page_test:', 'failed' if failures else 'passed')
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print('usage: page_test.py DIST_WEB DESKTOP_BUILD', file=sys.stderr)
        sys.exit(2)
    try:
        sys.exit(main(sys.argv[1], sys.argv[2]))
    except devtools.Failure as failure:
        print('page_test: FAILED:', failure, file=sys.stderr)
        sys.exit(1)
