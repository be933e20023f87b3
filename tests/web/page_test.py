#!/usr/bin/env python3
# The page in a headless Chromium: served as any static server serves it, opened on a fresh
# profile, it draws the demo galaxy exactly as the desktop's --export-map does and names it in
# the tab's title.
#   page_test.py DIST_WEB DESKTOP_BUILD
import sys

import devtools
import page

EXPECTED_TITLE = 'Demo galaxy - nuvask'
PAGE_TEXT = 'Your game never leaves this browser'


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
