#!/usr/bin/env python3
"""Fails on a text passed straight to a widget, a message box, an undo step or a failure the
window shows without going through Qt's translation (tr, QCoreApplication::translate).

usage: untranslated_texts.py SOURCE_ROOT

Data is not translated: the game's names come from the name tables, never as literals here; the
few literals that are data (the program's name, sample texts that size a list) are listed in
ALLOWED by file and text.
"""
import pathlib
import re
import sys


# A literal as it reaches a widget: bare, or wrapped in one of Qt's string makers.
LITERAL = r'(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|QString)?\(?\s*"((?:[^"\\]|\\.)*)"'

# Where a text reaches the user: widget setters, constructors of labelled widgets, the
# program's message boxes and labelled rows, undo steps and the failures the window shows.
SINKS = [
    r'\b(?:setText|setWindowTitle|setToolTip|setStatusTip|setWhatsThis|setAccessibleName|'
    r'setAccessibleDescription|setPlaceholderText|setTitle|setIconText|setLabelText|'
    r'setHeaderLabels?|setTabText|addTab|addItems?|insertItems?|addAction|addMenu|showMessage)\(\s*' + LITERAL,
    r'\bnew\s+(?:QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QAction|QDockWidget|QToolBar|QMenu|'
    r'QToolButton)\(\s*' + LITERAL,
    r'\b(?:ShowMessageBox|ShowFrameworkMessage)\([^;]*?,\s*' + LITERAL,
    r'\b(?:AddLabeled|MakeBuddyLabel|RequireChoice)\([^;]*?' + LITERAL,
    r'\bResult::failure\(\s*' + LITERAL,
    r'\.Edit\(\s*' + LITERAL,
    r'\.(?:title|text|statusTip|toolTip)\s*=\s*' + LITERAL,
]
# The texts that do go through translation, taken out before the sinks are looked for.
# A context may come first, and a disambiguation after the text.
TRANSLATED = re.compile(r'\b(?:tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP)\((?:\s*"(?:[^"\\]|\\.)*"\s*,)?\s*"(?:[^"\\]|\\.)*"'
                        r'(?:\s*,\s*"(?:[^"\\]|\\.)*")?')

# (file, text) pairs that are data, not interface.
ALLOWED = {
    ("app/AboutDlg.cpp", "Nuvask "),        # the program's name
    # Written to the registry's result, which start-up does not show: it goes on without it.
    ("platform/ShellIntegration_win.cpp", "Cannot write HKEY_CURRENT_USER\\\\%1: %2"),
}

# Texts without a letter to translate (separators, numbers, placeholders alone).
NO_WORDS = re.compile(r'^[^A-Za-z]*$|^(?:%\d|[^A-Za-z])*$')
# Formats and paths that only join other texts: "%1 %2", "&%1 %2", ":/i18n", "x5".
NOT_PROSE = re.compile(r'^(?:[%&:/\\.,;()\[\]* \d-]|\\n|[a-z]\d)*$')


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def main():
    root = pathlib.Path(sys.argv[1])
    # The folders of the window; the tool and the model speak English.
    listed = root / "translations" / "folders"
    folders = [line for line in listed.read_text().splitlines() if line and not line.startswith("#")] \
        if listed.exists() else ["app"]
    found = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            rel = path.relative_to(root).as_posix()
            source = TRANSLATED.sub("tr()", strip_comments(path.read_text(encoding="utf-8")))
            for sink in SINKS:
                for m in re.finditer(sink, source):
                    text = m.group(1)
                    if NO_WORDS.match(text) or NOT_PROSE.match(text) or (rel, text) in ALLOWED:
                        continue
                    line = source.count("\n", 0, m.start()) + 1
                    found.append(f"{rel}:{line}: \"{text}\" reaches the user without tr()")
    for f in sorted(set(found)):
        print(f)
    print(f"{len(set(found))} untranslated text(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
