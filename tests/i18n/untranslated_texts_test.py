#!/usr/bin/env python3
"""The check for untranslated texts, on a small tree of its own: what it must report and what
it must let pass. usage: untranslated_texts_test.py CHECK_SCRIPT"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = None

CASES = [
    # (line of a source, reported)
    ('label->setText(QStringLiteral("Hello there"));', True),
    ('auto *b = new QPushButton(QStringLiteral("&Close"), this);', True),
    ('setWindowTitle("Edit Ships");', True),
    ('ShowMessageBox(this, QStringLiteral("No Game"), tr("Error"));', True),
    ('AddLabeled(grid, 0, 0, QStringLiteral("Owner"), m_owner);', True),
    ('return Result::failure(QStringLiteral("Cannot write %1.").arg(p).toStdString());', True),
    ('m_doc.Edit(QStringLiteral("Move Fleet"), step);', True),
    ('request.title = QStringLiteral("Open");', True),
    ('label->setText(tr("Hello there"));', False),
    ('auto *b = new QPushButton(tr("&Close"), this);', False),
    ('ShowMessageBox(this, tr("No Game"), tr("Error"));', False),
    ('m_doc.Edit(QCoreApplication::translate("Ctx", "Move Fleet"), step);', False),
    ('ShowMessageBox(this, QCoreApplication::translate("Ctx", "Cannot save %1.", "%1 is the file").arg(p));', False),
    ('ShowMessageBox(this, tr("Cannot save %1.", "%1 is the file").arg(p), QStringLiteral("Error"));', True),
    ('label->setText(QStringLiteral("%1 %2").arg(a, b));', False),
    ('box->setObjectName(QStringLiteral("m_list"));', False),
    ('// label->setText(QStringLiteral("In a comment"));', False),
]


class UntranslatedTexts(unittest.TestCase):
    def run_on(self, line):
        with tempfile.TemporaryDirectory() as root:
            folder = pathlib.Path(root) / "app"
            folder.mkdir()
            (folder / "Dialog.cpp").write_text("void f()\n{\n    " + line + "\n}\n", encoding="utf-8")
            return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)

    def test_cases(self):
        for line, reported in CASES:
            with self.subTest(line=line):
                result = self.run_on(line)
                self.assertEqual(result.returncode, 1 if reported else 0, result.stdout)
                if reported:
                    self.assertIn("app/Dialog.cpp:3:", result.stdout)


if __name__ == "__main__":
    CHECK = sys.argv[1]
    unittest.main(argv=sys.argv[:1])
