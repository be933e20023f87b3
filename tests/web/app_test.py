#!/usr/bin/env python3
# The page as an installed app, in a headless Chromium: its manifest passes Chromium's checks,
# its worker keeps its files, and with the server gone a reload still starts the editor, draws
# the map and opens a game; a game handed over by the launch queue opens as by File > Open; a new
# version of the files replaces the kept ones and the page says so; no request leaves the page's
# own server.
#   app_test.py DIST_WEB DESKTOP_BUILD
import base64
import functools
import http.server
import json
import os
import shutil
import struct
import sys
import threading
import time

import devtools
import page
import page_test

START_WORDS = 'Open a saved game (Ctrl+O) or drop one here'


class Server:
    """A static server of a folder that can be stopped, to cut the page off, and started again on
    the same port, as the same origin."""

    def __init__(self, folder):
        self.folder = folder
        self.port = 0
        self.server = None
        self.start()

    def start(self, folder=None):
        self.folder = folder or self.folder
        handler = functools.partial(devtools._QuietHandler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.server = None

    @property
    def url(self):
        return f'http://127.0.0.1:{self.port}/'


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        raise devtools.Failure(f'{path} is not a PNG file')
    return struct.unpack('>II', head[16:24])


def check_manifest(browser, dist, failures):
    manifest = browser.call('Page.getAppManifest')
    if manifest.get('errors'):
        failures.append(f'the manifest has errors: {manifest["errors"]}')
    data = json.loads(manifest.get('data') or '{}')
    wanted = {'name': 'Nuvask', 'short_name': 'Nuvask', 'display': 'standalone'}
    for field, value in wanted.items():
        if data.get(field) != value:
            failures.append(f'the manifest\'s {field} is {data.get(field)!r}, not {value!r}')
    for icon in data.get('icons', []):
        if icon['type'] != 'image/png':
            continue
        width, height = png_size(os.path.join(dist, icon['src']))
        if icon['sizes'] != f'{width}x{height}':
            failures.append(f'{icon["src"]} is {width}x{height}, the manifest says {icon["sizes"]}')
    sizes = sorted(icon['sizes'] for icon in data.get('icons', []) if icon['type'] == 'image/png')
    if sizes != ['192x192', '512x512']:
        failures.append(f'the manifest\'s PNG icons are {sizes}, not 192 and 512 pixels')
    accepted = [ext for handler in data.get('file_handlers', []) for exts in handler['accept'].values()
                for ext in exts]
    if sorted(accepted) != ['.GAM', '.gam']:
        failures.append(f'the manifest\'s file handlers take {accepted}, not .gam and .GAM')
    errors = browser.call('Page.getInstallabilityErrors').get('installabilityErrors', [])
    if errors:
        failures.append(f'Chromium does not offer to install the page: {errors}')
    else:
        print('app_test: the manifest is valid and Chromium offers to install the page')


def worker_state(browser):
    return browser.evaluate('''navigator.serviceWorker.getRegistration().then((r) =>
        r && r.active ? r.active.state + (navigator.serviceWorker.controller ? ' controlling' : '') : null)''')


def kept_caches(browser):
    return browser.evaluate('caches.keys()')


def said(browser):
    return browser.evaluate("document.getElementById('page-status').textContent")


def wait_for_title(browser, title, seconds=60):
    page_test.wait_for(lambda: browser.evaluate('document.title') == title, seconds,
                       f'the title did not become {title!r}')


def open_through_chooser(browser, place, path, title):
    """File > Open by the toolbar's button; the chooser is answered with path."""
    browser.call('Page.setInterceptFileChooserDialog', enabled=True)
    browser.click(place[0] + page_test.OPEN_BUTTON[0], place[1] + page_test.OPEN_BUTTON[1])
    chooser = page_test.wait_for(lambda: browser.take_event('Page.fileChooserOpened'), 10, 'Open opened no chooser')
    browser.call('DOM.setFileInputFiles', files=[os.path.abspath(path)],
                 backendNodeId=chooser['params']['backendNodeId'])
    browser.call('Page.setInterceptFileChooserDialog', enabled=False)
    wait_for_title(browser, title, 20)


def ctrl_key(browser, name, code):
    for kind in ('keyDown', 'keyUp'):
        browser.call('Input.dispatchKeyEvent', type=kind, key=name, code='Key' + name.upper(),
                     modifiers=page_test.CTRL, windowsVirtualKeyCode=code)


def launch(browser, path):
    """Hands path to the page as the browser's launch queue hands a file to an installed app."""
    with open(path, 'rb') as f:
        data = base64.b64encode(f.read()).decode()
    browser.evaluate(f'''(() => {{
        const bytes = Uint8Array.from(atob('{data}'), (c) => c.charCodeAt(0));
        const file = new File([bytes], '{os.path.basename(path)}');
        nuvaskOpenLaunched([{{ getFile: async () => file }}]);
        return 0;
    }})()''')


def foreign_requests(browser, origin):
    urls = [event['params']['request']['url'] for event in browser.events
            if event['method'] == 'Network.requestWillBeSent']
    return [url for url in urls if not url.startswith((origin, 'data:', 'blob:'))]


def main(dist, build):
    failures = []
    with page.work_folder() as work, devtools.Browser() as browser:
        picture = page.desktop_map(build, work, '--owners')
        launched = os.path.join(work, 'launched.GAM')
        shutil.copyfile(os.path.join(work, 'demo.GAM'), launched)
        server = Server(dist)
        browser.call('Page.enable')
        browser.call('Runtime.enable')
        browser.call('Network.enable')
        page_test.settle(browser, server.url)
        check_manifest(browser, dist, failures)
        page_test.wait_for(lambda: worker_state(browser) == 'activated controlling', 30,
                           'the offline worker did not take the page over')
        version = page_test.wait_for(lambda: [c for c in kept_caches(browser) if c.startswith('nuvask-')], 10,
                                     'the worker kept no files')
        print(f'app_test: the worker is active and keeps {version}')
        page_test.wait_for(lambda: said(browser) == START_WORDS, 10, f'the page did not say {START_WORDS!r}')

        # The network cut: the server is gone and the browser is offline.
        server.stop()
        browser.call('Network.emulateNetworkConditions', offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        page_test.settle(browser, server.url)
        browser.click(*page_test.MENU_VIEW)
        time.sleep(0.3)
        browser.click(*page_test.VIEW_SYSTEM_NAMES)
        place = page_test.wait_for(lambda: page_test.shown_map(browser, picture, work), 20,
                                   'offline, the reloaded page did not draw the map')
        print('app_test: offline, the page reloaded and drew the map')
        if os.path.exists(page_test.REAL_GAME):
            # Open through the chooser, drag Orion, Save: the download holds the tool's bytes.
            page_test.open_drag_and_save(browser, build, place, work, failures)
            # Undo takes the drop back past the saved state: leaving now asks first, offline too.
            ctrl_key(browser, 'z', 90)
            wait_for_title(browser, 'real-2player.GAM* - nuvask', 10)
            page_test.leaving_asks_while_modified(browser, server.url, failures)
            ctrl_key(browser, 'y', 89)
            wait_for_title(browser, 'real-2player.GAM - nuvask', 10)
        else:
            open_through_chooser(browser, place, os.path.join(work, 'demo.GAM'), 'demo.GAM - nuvask')
            print('app_test: offline, the demo game opened; skipped the drag: no', page_test.REAL_GAME)

        # A game launched with the app opens as by File > Open, with the game before it unchanged.
        launch(browser, launched)
        wait_for_title(browser, 'launched.GAM - nuvask', 20)
        print('app_test: a game from the launch queue opened')

        # A new version on the server: taken at the next load, the old kept files dropped, and said.
        browser.call('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        newer = os.path.join(work, 'newer')
        shutil.copytree(dist, newer)
        with open(os.path.join(newer, 'sw.js')) as f:
            worker = f.read()
        with open(os.path.join(newer, 'sw.js'), 'w') as f:
            f.write(worker.replace("const version = '", "const version = 'newer-", 1))
        server.start(newer)
        browser.evaluate("localStorage.setItem('nuvask-version', '0.9.0')")
        page_test.settle(browser, server.url)
        page_test.wait_for(lambda: said(browser).startswith('Updated to '), 10, 'the page did not say it was updated')
        page_test.wait_for(lambda: [c for c in kept_caches(browser) if c.startswith('nuvask-')] ==
                           ['nuvask-newer-' + version[0][len('nuvask-'):]], 30,
                           'the new version\'s files did not replace the old ones')
        print(f'app_test: the page said {said(browser)!r} and keeps only the new version\'s files')

        foreign = foreign_requests(browser, server.url)
        if foreign:
            failures.append(f'the page asked for more than its own files: {foreign}')
        server.stop()
    for failure in failures:
        print('app_test: FAILED:', failure, file=sys.stderr)
    print('app_test:', 'failed' if failures else 'passed')
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print('usage: app_test.py DIST_WEB DESKTOP_BUILD', file=sys.stderr)
        sys.exit(2)
    try:
        sys.exit(main(sys.argv[1], sys.argv[2]))
    except devtools.Failure as failure:
        print('app_test: FAILED:', failure, file=sys.stderr)
        sys.exit(1)
