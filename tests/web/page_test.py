#!/usr/bin/env python3
# The page in a headless Chromium: served as any static server serves it, opened on a fresh
# profile, it draws the demo galaxy exactly as the desktop's --export-map does and names it in
# the tab's title. With the shared real game at hand, the game goes in through the browser's
# file chooser and must draw the desktop's map; Orion is dragged to a free place, and Save must
# download the bytes that the desktop tool's patch of that drop writes.
#   page_test.py DIST_WEB DESKTOP_BUILD
import base64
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

# Places on the 1024 x 768 window, below the page's header.
MENU_FILE, MENU_EDIT, MENU_VIEW, MENU_HELP = (23, 56), (66, 56), (114, 56), (166, 56)
VIEW_SYSTEM_NAMES = (180, 190)
EDIT_ITEMS = {'Edit Ships': (114, 138), 'Edit Players': (121, 165), 'Edit Systems': (126, 192),
              'Edit Heroes': (120, 219), 'Edit Antarans': (128, 246), 'Edit Fields': (123, 273),
              'Find System': (131, 302)}
FILE_COMPARE_WITH = (98, 190)
FILE_HISTORY = (88, 217)
ABOUT_BUTTON = (245, 84)  # after Fit to Window and its separator
SYSTEMS_ORBIT_1 = (203, 299)
SYSTEMS_EDIT_PLANET = (166, 544)
# Where the mouse rests while a dialog is looked at: the status bar, which shows no hover mark.
RESTING = (300, 612)
SETTINGS_FILE = '/home/web_user/.config/nuvask.ini'
KEYS = {'Escape': 27, 'Enter': 13, 'n': 78, 'c': 67}
ALT = 1


def key(browser, name, modifiers=0):
    text = {'Enter': '\r', 'n': 'n', 'c': 'c'}.get(name, '') if not modifiers & ALT else ''
    for kind in ('keyDown', 'keyUp'):
        browser.call('Input.dispatchKeyEvent', type=kind, key=name, modifiers=modifiers,
                     windowsVirtualKeyCode=KEYS[name], text=text if kind == 'keyDown' else '')


def rested_screen(browser):
    browser.mouse('mouseMoved', *RESTING)
    return browser.screenshot_bytes()


def dialog_round(browser, what, opening, closing, focus_moves=False):
    """Opens a dialog by clicks, sees the page change, closes it by a key and sees the page as before.
    Where the click that opens it takes the keyboard focus (a button of another dialog), the page
    after differs from before by that focus alone: it is then opened and closed twice, and the
    page after must be the same both times and differ from the page with the dialog."""
    before = rested_screen(browser)
    for place in opening:
        browser.click(*place)
        time.sleep(0.2)
    wait_for(lambda: rested_screen(browser) != before, 10, f'{what} did not show')
    shown = browser.screenshot_bytes()
    key(browser, closing)
    if not focus_moves:
        wait_for(lambda: rested_screen(browser) == before, 10, f'{what} did not close on {closing}')
        return shown
    wait_for(lambda: rested_screen(browser) != shown, 10, f'{what} did not close on {closing}')
    time.sleep(0.5)
    after = rested_screen(browser)
    for place in opening:
        browser.click(*place)
        time.sleep(0.2)
    wait_for(lambda: rested_screen(browser) == shown, 10, f'{what} did not show the same the second time')
    key(browser, closing)
    wait_for(lambda: rested_screen(browser) == after, 10, f'{what} did not close the same the second time')
    return shown


def stored_settings(browser):
    """The settings file as the browser's IndexedDB holds it, or None while it holds none."""
    return browser.evaluate(f'''new Promise((done) => {{
        const opened = indexedDB.open('{os.path.dirname(SETTINGS_FILE)}');
        opened.onerror = () => done(null);
        opened.onsuccess = () => {{
            const db = opened.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) {{ done(null); return; }}
            const got = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('{SETTINGS_FILE}');
            got.onsuccess = () => done(got.result && got.result.contents
                                       ? new TextDecoder().decode(got.result.contents) : null);
            got.onerror = () => done(null);
        }};
    }})''')


def settle(browser, url):
    """Navigates and waits until the page shows the editor and stops changing."""
    browser.call('Page.navigate', url=url)
    wait_for(lambda: browser.evaluate('document.title').endswith(' - nuvask'), 60, 'the editor did not start')
    last = [None]

    def steady():
        shot = rested_screen(browser)
        same, last[0] = shot == last[0], shot
        return same
    wait_for(steady, 30, 'the page did not settle')


def names_off_survives_reload(browser, url, picture, work):
    """System Names turned off in the View menu: the map then equals the desktop's without names,
    and after a reload the page still draws it so, read back from the browser's storage."""
    browser.click(*MENU_VIEW)
    time.sleep(0.3)
    browser.click(*VIEW_SYSTEM_NAMES)
    place = wait_for(lambda: shown_map(browser, picture, work), 10, 'the map without names did not show')
    wait_for(lambda: 'SystemNames=0' in (stored_settings(browser) or ''), 10,
             'the browser did not store SystemNames=0')
    again, place_again = page.load_until_map(browser, url, picture, work)
    if place_again != place:
        raise devtools.Failure(f'after the reload the map is at {place_again}, not {place}')
    print(f'page_test: System Names off survived a reload (map after {again:.2f} s)')
    return place


def every_dialog(browser):
    for name, place in EDIT_ITEMS.items():
        dialog_round(browser, name, [MENU_EDIT, place], 'Escape')
    # A message box, from the toolbar, twice, closed by its default button and by Escape.
    about = dialog_round(browser, 'About from the toolbar', [ABOUT_BUTTON], 'Enter')
    if dialog_round(browser, 'About again', [ABOUT_BUTTON], 'Escape') != about:
        raise devtools.Failure('the About box showed differently the second time')
    # Edit Planet over Edit Systems: the inner one closes back to the outer one as it was.
    browser.click(*MENU_EDIT)
    time.sleep(0.2)
    browser.click(*EDIT_ITEMS['Edit Systems'])
    wait_for(lambda: shown_map(browser, page_picture[0], page_picture[1]) is None, 10, 'Edit Systems did not show')
    browser.click(*SYSTEMS_ORBIT_1)
    time.sleep(0.3)
    dialog_round(browser, 'Edit Planet', [SYSTEMS_EDIT_PLANET], 'Escape', focus_moves=True)
    key(browser, 'Escape')
    wait_for(lambda: shown_map(browser, page_picture[0], page_picture[1]), 10, 'Edit Systems did not close')
    # Compare With: the browser's chooser, cancelled, leaves the page as it was.
    before = rested_screen(browser)
    browser.call('Page.setInterceptFileChooserDialog', enabled=True)
    browser.click(*MENU_FILE)
    time.sleep(0.2)
    browser.click(*FILE_COMPARE_WITH)
    wait_for(lambda: browser.take_event('Page.fileChooserOpened'), 10, 'Compare With opened no chooser')
    browser.call('Page.setInterceptFileChooserDialog', enabled=False)
    wait_for(lambda: rested_screen(browser) == before, 10, 'the page changed after Compare With was cancelled')
    print('page_test: every dialog opened and closed')


# The desktop's map the dialogs must uncover again, and the folder it is looked for in.
page_picture = [None, None]


def new_after_drag(browser, place, game, work):
    """Drags Orion in the open game, then File > New asks "Save changes?"; No starts a new game."""
    dump = os.path.join(work, 'demo.json')
    with open(dump, 'w') as f:
        subprocess.run([TOOL[0], 'dump', '--json', game], check=True, stdout=f)
    planned = subprocess.run([sys.executable, page.SMOKE_MAP, 'plan', dump, os.path.join(work, 'demo-drop.json')],
                             check=True, capture_output=True, text=True).stdout.split()
    orion_x, orion_y, drop_x, drop_y = map(int, planned)
    x, y = place[0] - SQUARE_LEFT + orion_x, place[1] - SQUARE_TOP + orion_y
    browser.mouse('mouseMoved', x - 20, y)
    browser.mouse('mouseMoved', x, y)
    time.sleep(0.3)
    browser.mouse('mousePressed', x, y)
    for step in range(1, 5):
        browser.mouse('mouseMoved', x + (drop_x - orion_x) * step // 4, y + (drop_y - orion_y) * step // 4, buttons=1)
    browser.mouse('mouseReleased', x + drop_x - orion_x, y + drop_y - orion_y)
    wait_for(lambda: browser.evaluate('document.title') == 'Demo galaxy* - nuvask', 10,
             'the drag did not mark the game changed')
    before = rested_screen(browser)
    key(browser, 'n', modifiers=2)
    wait_for(lambda: rested_screen(browser) != before, 10, '"Save changes?" did not show')
    key(browser, 'n')
    title = wait_for(lambda: (lambda t: t if not t.startswith('Demo galaxy') else None)(browser.evaluate('document.title')),
                     10, 'No did not start a new game')
    print(f'page_test: "Save changes?" answered No; the page shows {title!r}')


def drop_file(browser, path, title):
    """Drops a file on the page as a visitor drags it from the desktop; the game must open."""
    with open(path, 'rb') as f:
        data = f.read()
    browser.evaluate(f'''(() => {{
        const bytes = Uint8Array.from(atob('{base64.b64encode(data).decode()}'), (c) => c.charCodeAt(0));
        const moved = new DataTransfer();
        moved.items.add(new File([bytes], '{os.path.basename(path)}'));
        const canvas = document.querySelector('#qtcanvas');
        for (const kind of ['dragenter', 'dragover', 'drop'])
            canvas.dispatchEvent(new DragEvent(kind, {{bubbles: true, cancelable: true, dataTransfer: moved,
                                                     clientX: 300, clientY: 300}}));
    }})()''')
    wait_for(lambda: browser.evaluate('document.title') == title, 20, f'the dropped file did not open as {title!r}')
    print(f'page_test: the dropped {os.path.basename(path)} opened')


TOOL = [None]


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
    page.export_map(build, REAL_GAME, picture, '--owners')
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


def history(browser, work, failures):
    """File > History takes several files from the browser's chooser at once; Export CSV
    downloads what the desktop tool's history --csv prints for the same files."""
    saves = []
    demo = os.path.join(work, 'history-demo.GAM')
    subprocess.run([TOOL[0], 'demo', demo], check=True)
    for name, credits in (('SAVE10.GAM', 1000), ('SAVE2.GAM', 200), ('SAVE1.GAM', 100)):
        path = os.path.join(work, name)
        subprocess.run([TOOL[0], 'set', demo, path, f'players[0].credits={credits}'], check=True)
        saves.append(os.path.abspath(path))
    before = rested_screen(browser)
    browser.call('Page.setInterceptFileChooserDialog', enabled=True)
    browser.click(*MENU_FILE)
    time.sleep(0.2)
    browser.click(*FILE_HISTORY)
    chooser = wait_for(lambda: browser.take_event('Page.fileChooserOpened'), 10, 'History opened no chooser')
    if chooser['params'].get('mode') != 'selectMultiple':
        failures.append(f"History's chooser takes one file only: {chooser['params']}")
    browser.call('DOM.setFileInputFiles', files=saves, backendNodeId=chooser['params']['backendNodeId'])
    browser.call('Page.setInterceptFileChooserDialog', enabled=False)
    wait_for(lambda: rested_screen(browser) != before, 20, 'the History window did not show')
    downloads = os.path.join(work, 'history-downloads')
    os.mkdir(downloads)
    browser.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
    time.sleep(0.5)
    key(browser, 'c', modifiers=ALT)
    csv = os.path.join(downloads, 'history.csv')
    wait_for(lambda: os.path.exists(csv) and os.path.getsize(csv) > 0, 20, 'Export CSV downloaded no history.csv')
    time.sleep(0.5)
    expected = subprocess.run([TOOL[0], 'history', '--csv'] + saves, check=True, capture_output=True).stdout
    with open(csv, 'rb') as f:
        got = f.read()
    if got != expected:
        failures.append(f"the page's history.csv differs from the tool's history --csv: {got[:200]!r}")
    else:
        print("page_test: History took three saves from the chooser; its CSV equals the tool's")
    key(browser, 'Escape')


def main(dist, build):
    failures = []
    TOOL[0] = os.path.join(build, 'tools', 'nuvask-tool')
    with page.work_folder() as work:
        picture = page.desktop_map(build, work, '--owners')
        page_picture[:] = [picture, work]
        with devtools.served(dist) as url, devtools.Browser() as browser:
            browser.call('Page.enable')
            browser.call('Runtime.enable')
            settle(browser, url)
            title = browser.evaluate('document.title')
            if title != EXPECTED_TITLE:
                failures.append(f'document.title is {title!r}, not {EXPECTED_TITLE!r}')
            text = browser.evaluate('document.body.innerText')
            if PAGE_TEXT not in text:
                failures.append(f'the page does not say {PAGE_TEXT!r}')
            place = names_off_survives_reload(browser, url, picture, work)
            every_dialog(browser)
            new_after_drag(browser, place, os.path.join(work, 'demo.GAM'), work)
            history(browser, work, failures)
            if os.path.exists(REAL_GAME):
                drop_file(browser, REAL_GAME, REAL_TITLE)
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
