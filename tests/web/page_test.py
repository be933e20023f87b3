#!/usr/bin/env python3
# The page in a headless Chromium: served as any static server serves it, opened on a fresh
# profile, it draws the demo galaxy exactly as the desktop's --export-map does and names it in
# the tab's title. With the shared real game at hand, the game goes in through the browser's
# file chooser and must draw the desktop's map; Orion is dragged to a free place, and Save must
# download the bytes that the desktop tool's patch of that drop writes; then in Tables a cell is
# edited in place and three rows are set in bulk, Export CSV must download the tool's table of the
# game so set and Save the bytes of the tool's set of the same fields.
#   page_test.py DIST_WEB DESKTOP_BUILD
import base64
import csv
import filecmp
import io
import os
import subprocess
import sys
import time

import devtools
import page

EXPECTED_TITLE = 'Demo galaxy - nuvask'
# The demo galaxy's name in a browser whose language is German.
GERMAN_TITLE = 'Demo-Galaxie - nuvask'
GERMAN_PAGE_TEXT = 'Ihr Spielstand verlässt diesen Browser nie'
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
              'Tables': (110, 300), 'Find System': (131, 329)}
FILE_COMPARE_WITH = (98, 190)
FILE_HISTORY = (88, 217)
ABOUT_BUTTON = (269, 84)  # after Tables, Fit to Window and its separator
TABLES_BUTTON = (206, 84)
# Places in the Tables window, from its frame's top left corner: the Leaders tab, the first
# row's first cell and the tab's Export CSV button.
TABLES_LEADERS_TAB = (372, 48)
TABLES_FIRST_ROW = (60, 139)
TABLES_EXPORT_CSV = (610, 84)
SYSTEMS_ORBIT_1 = (130, 268)
SYSTEMS_EDIT_PLANET = (91, 513)
FILE_NEW = (51, 82)
VIEW_ZOOM_IN = (152, 273)
# Where the mouse rests while a dialog is looked at: the status bar, which shows no hover mark.
RESTING = (300, 612)
SETTINGS_FILE = '/home/web_user/.config/nuvask.ini'
KEYS = {'Escape': 27, 'Enter': 13, 'Tab': 9, 'Home': 36, 'ArrowRight': 39, 'ArrowDown': 40, 'F2': 113,
        'a': 65, 'c': 67, 'e': 69, 'f': 70, 'n': 78, 'o': 79, 'q': 81, 's': 83, 'x': 88,
        **{str(digit): 48 + digit for digit in range(10)}}
ALT, CTRL, META, SHIFT = 1, 2, 4, 8
MAC_USER_AGENT = ('Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) '
                  'Chrome/120.0.0.0 Safari/537.36')


def key(browser, name, modifiers=0):
    # With Alt, Ctrl or Cmd held a letter types nothing.
    text = '\r' if name == 'Enter' else name if len(name) == 1 and not modifiers & (ALT | CTRL | META) else ''
    code = name if len(name) > 1 else 'Digit' + name if name.isdigit() else 'Key' + name.upper()
    for kind in ('keyDown', 'keyUp'):
        browser.call('Input.dispatchKeyEvent', type=kind, key=name, code=code, modifiers=modifiers,
                     windowsVirtualKeyCode=KEYS[name], text=text if kind == 'keyDown' else '')


def canvas_box(browser):
    """The editor's canvas on the page: left, top, right, bottom (inclusive)."""
    box = browser.evaluate("(() => { const r = document.querySelector('#qtcanvas').getBoundingClientRect(); "
                           "return [r.left, r.top, r.right, r.bottom]; })()")
    return int(box[0]), int(box[1]), int(box[2]) - 1, int(box[3]) - 1


STATUS_BAR_HEIGHT = 20


def same_above_status_bar(browser, before, after):
    """Whether two screenshots differ at most in the status bar, which shows the pointer's last place."""
    box = page.changed_box(before, after)
    return box is None or box[1] >= canvas_box(browser)[3] - STATUS_BAR_HEIGHT


def fits_page(browser, what, before, shown, failures):
    """A dialog lies whole on the canvas: its title bar below the canvas's top and its frame's
    outer lines at its right and bottom on the canvas (a dialog cut off by the canvas's edge has
    none there). Returns the frame, or None when no dialog showed."""
    frame = page.dialog_frame(shown)
    left, top, right, bottom = canvas_box(browser)
    if not frame:
        failures.append(f'{what} showed no title bar')
    elif frame[1] < top or frame[0] < left or frame[2] is None or frame[3] is None or \
            frame[2] > right or frame[3] > bottom:
        failures.append(f'{what} does not fit the page: its frame is {frame}, the page is {(left, top, right, bottom)}')
    return frame
    middle_x, middle_y = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
    border = page.pixel(shown, box[0], middle_y)
    if box[1] < top or box[0] < left or box[2] > right or box[3] > bottom or \
            page.pixel(shown, box[2], middle_y) != border or page.pixel(shown, middle_x, box[3]) != border:
        failures.append(f'{what} does not fit the page: it covers {box}, the page is {(left, top, right, bottom)}')
    return box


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
    browser.take_event('Page.javascriptDialogOpening')
    again, place_again = page.load_until_map(browser, url, picture, work)
    if browser.take_event('Page.javascriptDialogOpening'):
        raise devtools.Failure('the reload of an unmodified game asked before leaving')
    if place_again != place:
        raise devtools.Failure(f'after the reload the map is at {place_again}, not {place}')
    print(f'page_test: System Names off survived a reload (map after {again:.2f} s)')
    return place


def every_dialog(browser, failures):
    for name, place in EDIT_ITEMS.items():
        before = rested_screen(browser)
        shown = dialog_round(browser, name, [MENU_EDIT, place], 'Escape')
        fits_page(browser, name, before, shown, failures)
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


def loader_counted_the_bytes(browser, dist, failures):
    """The loader's bar counted every byte of the editor's code."""
    loaded = browser.evaluate('window.nuvaskLoaded')
    size = os.path.getsize(os.path.join(dist, 'nuvask.wasm'))
    if not loaded or loaded.get('bytes') != size or loaded.get('total') != size:
        failures.append(f'the loader counted {loaded}, the code has {size} bytes')
    maximum = browser.evaluate("document.querySelector('#loading').max")
    if maximum != size:
        failures.append(f"the loading bar's end is {maximum}, not {size}")


def demo_downloads_as_a_game(browser, game, work, failures):
    """Save on the demo galaxy downloads "Demo galaxy.GAM", the bytes `nuvask-tool demo` writes."""
    downloads = os.path.join(work, 'demo-downloads')
    os.mkdir(downloads)
    browser.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
    key(browser, 's', modifiers=CTRL)
    saved = os.path.join(downloads, 'Demo galaxy.GAM')
    try:
        wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 20, 'no download of Demo galaxy.GAM')
    except devtools.Failure as failure:
        failures.append(f'{failure}; downloaded: {os.listdir(downloads)}')
        return
    time.sleep(0.5)
    if not filecmp.cmp(saved, game, shallow=False):
        failures.append('the downloaded demo differs from what nuvask-tool demo writes')
    else:
        print('page_test: the demo downloaded as "Demo galaxy.GAM"')


def find_system_shows(browser, what, failures):
    """Ctrl+F opens Find System (the page changes) and Escape closes it again."""
    before = rested_screen(browser)
    key(browser, 'f', modifiers=CTRL)
    try:
        wait_for(lambda: rested_screen(browser) != before, 5, f'Ctrl+F opened nothing after {what}')
    except devtools.Failure as failure:
        failures.append(str(failure))
        return
    key(browser, 'Escape')
    wait_for(lambda: same_above_status_bar(browser, before, rested_screen(browser)), 10,
             f'Find System did not close after {what}')


def keys_come_back_after_menu_commands(browser, failures):
    """After View > Zoom In chosen with the mouse, and after Find System closed with Escape, the
    window's keys work again."""
    before = rested_screen(browser)
    browser.click(*MENU_VIEW)
    time.sleep(0.3)
    browser.click(*VIEW_ZOOM_IN)
    wait_for(lambda: rested_screen(browser) != before, 10, 'View > Zoom In changed nothing')
    time.sleep(0.3)
    find_system_shows(browser, 'View > Zoom In by the mouse', failures)
    find_system_shows(browser, 'Find System closed with Escape', failures)
    key(browser, '0', modifiers=CTRL)
    wait_for(lambda: same_above_status_bar(browser, before, rested_screen(browser)), 10,
             'Ctrl+0 did not bring the map back to 100 %')
    print('page_test: the keys work after a menu command by the mouse and after Find System')


def back_to_100(browser, x, y, at_100):
    """Ctrl+0, and the pointer brought back to (x, y), where it hovers again."""
    key(browser, '0', modifiers=CTRL)

    def shown_again():
        browser.mouse('mouseMoved', x - 20, y)
        browser.mouse('mouseMoved', x, y)
        time.sleep(0.2)
        return browser.screenshot_bytes() == at_100
    wait_for(shown_again, 10, 'Ctrl+0 did not bring the map back to 100 %')


def wheel_zooms_about_the_pointer(browser, place, game, work, failures):
    """Ctrl+wheel a notch over Orion zooms a step with Orion still under the pointer; ten small
    deltas of a pinch make the same one step."""
    dump = os.path.join(work, 'wheel.json')
    with open(dump, 'w') as f:
        subprocess.run([TOOL[0], 'dump', '--json', game], check=True, stdout=f)
    planned = subprocess.run([sys.executable, page.SMOKE_MAP, 'plan', dump, os.path.join(work, 'wheel-drop.json')],
                             check=True, capture_output=True, text=True).stdout.split()
    orion_x, orion_y = int(planned[0]), int(planned[1])
    x, y = place[0] - SQUARE_LEFT + orion_x, place[1] - SQUARE_TOP + orion_y
    browser.mouse('mouseMoved', x - 20, y)
    browser.mouse('mouseMoved', x, y)
    time.sleep(0.3)
    at_100 = browser.screenshot_bytes()
    orion = page.pixel(at_100, x, y)
    browser.wheel(x, y, -120, modifiers=CTRL)
    one_step = wait_for(lambda: (lambda shot: shot if shot != at_100 else None)(browser.screenshot_bytes()), 10,
                        'Ctrl+wheel did not zoom')
    time.sleep(0.5)
    one_step = browser.screenshot_bytes()
    if page.pixel(one_step, x, y) != orion:
        failures.append(f'after Ctrl+wheel the pointer is on {page.pixel(one_step, x, y)}, not on Orion {orion}')
    back_to_100(browser, x, y, at_100)
    for _ in range(10):
        browser.wheel(x, y, -12, modifiers=CTRL)
    time.sleep(1)
    pinched = browser.screenshot_bytes()
    if pinched != one_step:
        failures.append('ten small Ctrl+wheel deltas did not zoom one step, as one notch does')
    back_to_100(browser, x, y, at_100)
    # Off Orion to a free place of the map, so that nothing is hovered any more.
    browser.mouse('mouseMoved', place[0] + 480, place[1] + 380)
    time.sleep(0.3)
    print('page_test: Ctrl+wheel zoomed about the pointer; a pinch added up to one step')


def mac_keys(dist, url, failures):
    """On a Mac both Cmd+O and the key marked Ctrl with O open the chooser."""
    with devtools.Browser() as mac:
        mac.call('Page.enable')
        mac.call('Runtime.enable')
        mac.call('Emulation.setUserAgentOverride', userAgent=MAC_USER_AGENT, platform='MacIntel')
        settle(mac, url)
        if mac.evaluate('navigator.platform') != 'MacIntel':
            failures.append('the Mac user agent did not take')
            return
        # The first words of the status bar, which the page's live region repeats, name the key.
        hint = mac.evaluate("document.getElementById('page-status').textContent")
        if hint != 'Open a saved game (\u2318O) or drop one here':
            failures.append(f'on a Mac the page says {hint!r}')
        for name, modifiers in (('Cmd+O', META), ('Ctrl+O', CTRL)):
            mac.call('Page.setInterceptFileChooserDialog', enabled=True)
            key(mac, 'o', modifiers=modifiers)
            try:
                wait_for(lambda: mac.take_event('Page.fileChooserOpened'), 10, f'{name} on a Mac opened no chooser')
            except devtools.Failure as failure:
                failures.append(str(failure))
            mac.call('Page.setInterceptFileChooserDialog', enabled=False)
            time.sleep(0.5)
        errors = [line for line in mac.console() if 'Error' in line or 'Uncaught' in line]
        if errors:
            failures.append(f'the console on a Mac reported: {errors}')
    print('page_test: on a Mac Cmd+O and Ctrl+O open the chooser')


def dialogs_fit_a_small_page(browser, url, failures):
    """In a page of 800 x 600 Edit Fields, Edit Players and Edit Ships show with their title bars on
    the page, and a dialog moves by its title bar."""
    browser.call('Emulation.setDeviceMetricsOverride', width=800, height=600, deviceScaleFactor=1, mobile=False)
    settle(browser, url)
    for name in ('Edit Fields', 'Edit Players', 'Edit Ships'):
        before = rested_screen(browser)
        browser.click(*MENU_EDIT)
        time.sleep(0.3)
        browser.click(*EDIT_ITEMS[name])
        shown = wait_for(lambda: (lambda shot: shot if shot != before else None)(rested_screen(browser)), 10,
                         f'{name} did not show at 800 x 600')
        time.sleep(1)
        shown = rested_screen(browser)
        frame = fits_page(browser, f'{name} at 800 x 600', before, shown, failures)
        if name == 'Edit Fields' and frame:
            # By its title bar, 40 pixels down and to the right.
            start = (frame[0] + 150, frame[1] + 8)
            browser.mouse('mouseMoved', *start)
            browser.mouse('mousePressed', *start)
            for step in range(1, 5):
                browser.mouse('mouseMoved', start[0] + 10 * step, start[1] + 10 * step, buttons=1)
            browser.mouse('mouseReleased', start[0] + 40, start[1] + 40)
            time.sleep(0.5)
            moved = page.dialog_frame(rested_screen(browser))
            if not moved or (moved[0] - frame[0], moved[1] - frame[1]) != (40, 40):
                failures.append(f'Edit Fields did not move by its title bar: from {frame} to {moved}')
        key(browser, 'Escape')
        wait_for(lambda: rested_screen(browser) == before, 10, f'{name} did not close at 800 x 600')
    browser.call('Emulation.clearDeviceMetricsOverride')
    print('page_test: Edit Fields, Edit Players and Edit Ships fit 800 x 600; a dialog moves by its title')


# The desktop's map the dialogs must uncover again, and the folder it is looked for in.
page_picture = [None, None]


def drag_orion(browser, place, game, work, demo='Demo galaxy'):
    """Drags Orion in the open game: the game is then modified. demo is the demo galaxy's title."""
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
    wait_for(lambda: browser.evaluate('document.title') == demo + '* - nuvask', 10,
             'the drag did not mark the game changed')


def leaving_asks_while_modified(browser, url, failures):
    """A reload of the modified game asks first (beforeunload); staying keeps the game."""
    title = browser.evaluate('document.title')
    if not title.endswith('* - nuvask'):
        raise devtools.Failure(f'the title {title!r} shows no changes to ask about')
    browser.take_event('Page.javascriptDialogOpening')
    browser.send('Page.navigate', url=url)
    asked = browser.wait_event('Page.javascriptDialogOpening', 10)
    if not asked:
        raise devtools.Failure('the reload of a modified game did not ask first')
    if asked['params'].get('type') != 'beforeunload':
        failures.append(f'the reload asked by a {asked["params"].get("type")!r} dialog, not beforeunload')
    browser.call('Page.handleJavaScriptDialog', accept=False)
    time.sleep(0.5)
    if browser.evaluate('document.title') != title:
        failures.append(f'staying on the page did not keep {title!r}')
    else:
        print('page_test: a reload of the modified game asked first; staying kept it')


def keys_the_browser_keeps_do_nothing(browser, failures):
    """Ctrl+N (the browser's new window) starts no New in the page, and Ctrl+Q ends nothing."""
    for name in ('n', 'q'):
        before = rested_screen(browser)
        key(browser, name, modifiers=CTRL)
        time.sleep(1)
        if not same_above_status_bar(browser, before, rested_screen(browser)) or \
                browser.evaluate('document.title') != 'Demo galaxy* - nuvask':
            failures.append(f'Ctrl+{name.upper()} changed the page')
    if browser.evaluate("getComputedStyle(document.querySelector('#qtcanvas')).display") == 'none':
        failures.append('the editor ended')


def drop_waits_for_the_dialog(browser, path, failures):
    """A file dropped while Edit Systems is open waits until it is closed; then the game, which has
    changes, asks "Save changes?" as ever (Escape: Cancel keeps the game)."""
    browser.click(*MENU_EDIT)
    time.sleep(0.2)
    browser.click(*EDIT_ITEMS['Edit Systems'])
    wait_for(lambda: shown_map(browser, page_picture[0], page_picture[1]) is None, 10, 'Edit Systems did not show')
    time.sleep(0.5)
    with_dialog = rested_screen(browser)
    drop_bytes(browser, path)
    time.sleep(2)
    if browser.evaluate('document.title') != 'Demo galaxy* - nuvask' or rested_screen(browser) != with_dialog:
        failures.append('a file dropped during Edit Systems did not wait for the dialog')
    key(browser, 'Escape')
    wait_for(lambda: rested_screen(browser) != with_dialog, 10, 'Edit Systems did not close')
    time.sleep(1)
    question = rested_screen(browser)
    if shown_map(browser, page_picture[0], page_picture[1]) or page.changed_box(with_dialog, question) is None:
        failures.append('no "Save changes?" after the dialog closed')
    key(browser, 'Escape')
    wait_for(lambda: rested_screen(browser) != question, 10, '"Save changes?" did not close on Escape')
    time.sleep(0.5)
    title = browser.evaluate('document.title')
    if title != 'Demo galaxy* - nuvask':
        failures.append(f'Cancel on "Save changes?" after the drop left {title!r}')
    else:
        print('page_test: a drop during Edit Systems waited for it; "Save changes?" came after')


def new_from_the_menu(browser, demo='Demo galaxy', question=None):
    """File > New, chosen with the mouse, asks "Save changes?"; No starts a new game. demo is the
    demo galaxy's title; question, when given, gets a screenshot of the question."""
    before = rested_screen(browser)
    browser.click(*MENU_FILE)
    time.sleep(0.3)
    browser.click(*FILE_NEW)
    wait_for(lambda: rested_screen(browser) != before, 10, '"Save changes?" did not show')
    time.sleep(0.3)
    if question:
        browser.screenshot(question)
    key(browser, 'n')
    title = wait_for(lambda: (lambda t: t if not t.startswith(demo) else None)(browser.evaluate('document.title')),
                     10, 'No did not start a new game')
    print(f'page_test: "Save changes?" answered No; the page shows {title!r}')


def drop_file(browser, path, title):
    """Drops a file on the page as a visitor drags it from the desktop; the game must open."""
    drop_bytes(browser, path)
    wait_for(lambda: browser.evaluate('document.title') == title, 20, f'the dropped file did not open as {title!r}')
    print(f'page_test: the dropped {os.path.basename(path)} opened')


def drop_bytes(browser, path):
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
    return real_place, expected


def type_keys(browser, text):
    for letter in text:
        key(browser, letter)


def tables_edit_bulk_and_export(browser, real_place, game, work, failures):
    """Tables from the toolbar, tab Leaders: the first row's experience edited in place (F2, the
    value, Enter) and the next three rows' set at once by Set Selected; Export CSV downloads what
    `nuvask-tool table GAME leaders --csv` prints for the game so set, and Save the bytes that
    `nuvask-tool set` of the same fields writes (Save recomputes the lane masks, as
    --recompute-masks does)."""
    table = subprocess.run([TOOL[0], 'table', game, 'leaders', '--csv'], check=True, capture_output=True,
                           text=True).stdout
    rows = list(csv.reader(io.StringIO(table)))
    column = rows[0].index('experience')
    records = [int(row[0]) for row in rows[1:5]]
    edited = 250 if rows[1][column] != '250' else 251
    expected = os.path.join(work, 'tables-expected.GAM')
    subprocess.run([TOOL[0], 'set', game, expected, f'leaders[{records[0]}].experience={edited}'] +
                   [f'leaders[{record}].experience=100' for record in records[1:]] + ['--recompute-masks'], check=True)
    expected_csv = subprocess.run([TOOL[0], 'table', expected, 'leaders', '--csv'], check=True,
                                  capture_output=True).stdout

    before = rested_screen(browser)
    browser.click(*TABLES_BUTTON)
    wait_for(lambda: rested_screen(browser) != before, 10, 'the toolbar button showed no Tables')
    time.sleep(0.5)
    frame = page.dialog_frame(rested_screen(browser))
    if not frame:
        raise devtools.Failure('Tables showed no title bar')
    left, top = frame[0], frame[1]
    shown = rested_screen(browser)
    browser.click(left + TABLES_LEADERS_TAB[0], top + TABLES_LEADERS_TAB[1])
    wait_for(lambda: rested_screen(browser) != shown, 10, 'the Leaders tab did not show')
    browser.click(left + TABLES_FIRST_ROW[0], top + TABLES_FIRST_ROW[1])
    time.sleep(0.3)

    # In place: to the column, F2, the value over the old one, Enter.
    key(browser, 'Home')
    for _ in range(column):
        key(browser, 'ArrowRight')
    key(browser, 'F2')
    time.sleep(0.3)
    key(browser, 'a', modifiers=CTRL)
    type_keys(browser, str(edited))
    key(browser, 'Enter')
    wait_for(lambda: browser.evaluate('document.title') == 'real-2player.GAM* - nuvask', 10,
             'the cell edited in place did not mark the game changed')
    time.sleep(0.5)
    if page.dialog_frame(rested_screen(browser)) != frame:
        failures.append('Enter in the cell editor closed or moved the Tables window')

    # In bulk: the next three rows, Set Selected, field experience, Tab to its value, OK by Enter.
    key(browser, 'ArrowDown')
    for _ in range(len(records) - 2):
        key(browser, 'ArrowDown', modifiers=SHIFT)
    time.sleep(0.3)
    selected = rested_screen(browser)
    key(browser, 's', modifiers=ALT)
    wait_for(lambda: rested_screen(browser) != selected, 10, 'Set Selected did not show')
    time.sleep(0.3)
    asked = rested_screen(browser)
    type_keys(browser, 'ex')
    wait_for(lambda: rested_screen(browser) != asked, 10, 'Set Selected did not take the field experience')
    key(browser, 'Tab')
    key(browser, 'a', modifiers=CTRL)
    type_keys(browser, '100')
    time.sleep(0.3)
    answered = rested_screen(browser)
    key(browser, 'Enter')
    wait_for(lambda: rested_screen(browser) != answered, 10, 'Set Selected did not close on Enter')
    time.sleep(0.5)
    # Gone, and the window changed below its tabs only: in the experience cells.
    changed = page.changed_box(selected, rested_screen(browser))
    if not changed or changed[1] < top + TABLES_FIRST_ROW[1] - 12:
        failures.append(f'after Set Selected the Tables window changed at {changed}, not in its cells alone')

    downloads = os.path.join(work, 'tables-downloads')
    os.mkdir(downloads)
    browser.call('Browser.setDownloadBehavior', behavior='allow', downloadPath=downloads)
    browser.click(left + TABLES_EXPORT_CSV[0], top + TABLES_EXPORT_CSV[1])
    exported = os.path.join(downloads, 'leaders.csv')
    wait_for(lambda: os.path.exists(exported) and os.path.getsize(exported) > 0, 20,
             'Export CSV downloaded no leaders.csv')
    time.sleep(0.5)
    with open(exported, 'rb') as f:
        got = f.read()
    if got != expected_csv:
        failures.append(f"the page's leaders.csv differs from the tool's table leaders --csv: {got[:200]!r}")
    else:
        print("page_test: Tables' leaders.csv equals the tool's table leaders --csv")

    key(browser, 'Escape')
    wait_for(lambda: same_above_status_bar(browser, before, rested_screen(browser)), 10,
             'Tables did not close on Escape, back to the page as before')
    browser.click(real_place[0] + SAVE_BUTTON[0], real_place[1] + SAVE_BUTTON[1])
    saved = os.path.join(downloads, 'real-2player.GAM')
    wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) > 0, 20, 'Save downloaded no real-2player.GAM')
    time.sleep(0.5)
    if not filecmp.cmp(saved, expected, shallow=False):
        failures.append("the save after the Tables' edits differs from nuvask-tool set of the same fields")
    else:
        print("page_test: a cell edited in place and three rows set in bulk saved as nuvask-tool set writes them")


def german_browser(browser, url, place, work, failures):
    """A browser set to German (navigator.language de-DE): the page comes up in German, and a
    changed game asks "Änderungen an ... speichern?" with Qt's German buttons, whose No (Nein)
    starts a new game, "Unbenannt"."""
    agent = browser.call('Browser.getVersion')['userAgent']
    browser.call('Emulation.setUserAgentOverride', userAgent=agent, acceptLanguage='de-DE')
    settle(browser, url)
    language = browser.evaluate('navigator.language')
    title = browser.evaluate('document.title')
    if title != GERMAN_TITLE:
        failures.append(f'with navigator.language {language!r} document.title is {title!r}, not {GERMAN_TITLE!r}')
    text = browser.evaluate('document.body.innerText')
    if GERMAN_PAGE_TEXT not in text:
        failures.append(f'the German page does not say {GERMAN_PAGE_TEXT!r}')
    browser.screenshot(os.environ.get('NUVASK_GERMAN_SHOT', os.path.join(work, 'german.png')))
    drag_orion(browser, place, os.path.join(work, 'demo.GAM'), work, demo='Demo-Galaxie')
    new_from_the_menu(browser, demo='Demo-Galaxie', question=os.environ.get('NUVASK_GERMAN_QUESTION_SHOT'))
    title = browser.evaluate('document.title')
    if title != 'Unbenannt - nuvask':
        failures.append(f'after the German No the page shows {title!r}, not the new game "Unbenannt - nuvask"')
    browser.call('Emulation.setUserAgentOverride', userAgent=agent, acceptLanguage='en-US')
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
            loader_counted_the_bytes(browser, dist, failures)
            demo = os.path.join(work, 'demo.GAM')
            demo_downloads_as_a_game(browser, demo, work, failures)
            place = names_off_survives_reload(browser, url, picture, work)
            keys_come_back_after_menu_commands(browser, failures)
            wheel_zooms_about_the_pointer(browser, place, demo, work, failures)
            every_dialog(browser, failures)
            drag_orion(browser, place, demo, work)
            leaving_asks_while_modified(browser, url, failures)
            keys_the_browser_keeps_do_nothing(browser, failures)
            drop_waits_for_the_dialog(browser, demo, failures)
            new_from_the_menu(browser)
            history(browser, work, failures)
            if os.path.exists(REAL_GAME):
                drop_file(browser, REAL_GAME, REAL_TITLE)
                real_place, saved = open_drag_and_save(browser, build, place, work, failures)
                tables_edit_bulk_and_export(browser, real_place, saved, work, failures)
            else:
                print('page_test: skipped the real game: no', REAL_GAME)
            errors = [line for line in browser.console() if 'Error' in line or 'Uncaught' in line]
            if errors:
                failures.append(f'the console reported: {errors}')
            dialogs_fit_a_small_page(browser, url, failures)
            german_browser(browser, url, place, work, failures)
        with devtools.served(dist) as url:
            mac_keys(dist, url, failures)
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
