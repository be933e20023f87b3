# A small client of Chromium's DevTools protocol: starts a headless Chromium on a fresh profile,
# talks to its first page over a WebSocket (python3-websocket) and serves a folder over HTTP.
import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class Failure(Exception):
    pass


class Browser:
    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix='nuvask-chromium-')
        chromium = shutil.which('chromium') or shutil.which('chromium-browser')
        if not chromium:
            raise Failure('chromium is not installed; run scripts/setup')
        # WebGL without a GPU comes from SwiftShader; root may run no sandbox.
        self.process = subprocess.Popen(
            [chromium, '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
             '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--remote-debugging-port=0',
             '--user-data-dir=' + self.profile, f'--window-size={width},{height}', 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        deadline = time.monotonic() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count('\n') >= 1):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise Failure('chromium did not open its DevTools port')
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        with urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list') as answer:
            page = next(t for t in json.load(answer) if t['type'] == 'page')
        self.socket = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []

    def close(self):
        with contextlib.suppress(Exception):
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise Failure(f'{method}: {message["error"].get("message")}')
                return message.get('result', {})
            if 'method' in message:
                self.events.append(message)

    def send(self, method, **params):
        """Sends a call without waiting for its answer (one that a dialog of the page holds up)."""
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))

    def wait_event(self, method, seconds):
        """Reads what arrives until an event of that kind comes, without a call of its own (the page
        may be held by a dialog); returns it, or None after seconds."""
        for i, event in enumerate(self.events):
            if event['method'] == method:
                return self.events.pop(i)
        deadline = time.monotonic() + seconds
        try:
            while time.monotonic() < deadline:
                self.socket.settimeout(max(0.1, deadline - time.monotonic()))
                try:
                    message = json.loads(self.socket.recv())
                except websocket.WebSocketTimeoutException:
                    return None
                if message.get('method') == method:
                    return message
                if 'method' in message:
                    self.events.append(message)
        finally:
            self.socket.settimeout(60)
        return None

    def wheel(self, x, y, delta_y, modifiers=0):
        self.call('Input.dispatchMouseEvent', type='mouseWheel', x=x, y=y, deltaX=0, deltaY=delta_y,
                  modifiers=modifiers)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            raise Failure(f'{expression}: {result["exceptionDetails"].get("text")}')
        return result['result'].get('value')

    def take_event(self, method):
        """The first event of that kind received so far, taken from the list; None when none came."""
        # An empty call reads what arrived meanwhile.
        self.call('Runtime.evaluate', expression='0')
        for i, event in enumerate(self.events):
            if event['method'] == method:
                return self.events.pop(i)
        return None

    def mouse(self, kind, x, y, buttons=0):
        button = 'left' if kind in ('mousePressed', 'mouseReleased') else 'none'
        if kind == 'mousePressed':
            buttons = 1
        self.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button, buttons=buttons, clickCount=1)

    def click(self, x, y):
        for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            self.mouse(kind, x, y)

    def screenshot_bytes(self):
        return base64.b64decode(self.call('Page.captureScreenshot', format='png')['data'])

    def screenshot(self, path):
        with open(path, 'wb') as f:
            f.write(self.screenshot_bytes())

    def console(self):
        """The page's console lines and uncaught errors so far."""
        lines = []
        for event in self.events:
            if event['method'] == 'Runtime.consoleAPICalled':
                lines.append(' '.join(str(a.get('value', a.get('description', ''))) for a in event['params']['args']))
            elif event['method'] == 'Runtime.exceptionThrown':
                details = event['params']['exceptionDetails']
                lines.append(details.get('exception', {}).get('description', details.get('text', '')))
        return lines


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


@contextlib.contextmanager
def served(folder):
    """Serves folder on 127.0.0.1 at a free port, as python3 -m http.server does; yields the URL."""
    handler = functools.partial(_QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f'http://127.0.0.1:{server.server_address[1]}/'
    finally:
        server.shutdown()
        server.server_close()
