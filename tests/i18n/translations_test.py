#!/usr/bin/env python3
"""The translation files against the sources and against themselves.

usage: translations_test.py SOURCE_ROOT LUPDATE LRELEASE

- lupdate over the sources finds no text that nuvask_de.ts lacks, and none it holds is gone;
- lrelease finds 0 unfinished texts in German (and in the English plural forms);
- every placeholder (%1, %n) of a text survives in each of its German forms, and a text's
  mnemonic (one '&') stays one mnemonic;
- the translators' files (fr, es, it) hold the same texts as German, all waiting for them.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = LUPDATE = LRELEASE = None
PLACEHOLDER = re.compile(r"%L?\d|%n")


def messages(ts):
    """(context, source) -> (translation forms, type attribute) of a .ts file."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            t = m.find("translation")
            forms = [f.text or "" for f in t.iter("numerusform")] if m.get("numerus") == "yes" else [t.text or ""]
            found[(name, m.findtext("source"))] = (forms, t.get("type"))
    return found


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


class Translations(unittest.TestCase):
    def ts(self, language):
        return ROOT / "translations" / f"nuvask_{language}.ts"

    def rerun_lupdate(self, language, extra=()):
        """The file as lupdate over today's sources makes it, in a temporary copy."""
        work = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, work)
        copy = work / self.ts(language).name
        shutil.copy(self.ts(language), copy)
        subprocess.run([LUPDATE, "-silent", "-no-obsolete", *extra, "-locations", "none", "-source-language", "en",
                        "-target-language", language, *FOLDERS, "-ts", str(copy)], cwd=ROOT, check=True)
        return copy

    def unfinished(self, ts):
        out = subprocess.run([LRELEASE, str(ts), "-qm", str(ts.with_suffix(".qm"))], capture_output=True,
                             text=True, check=True).stdout
        m = re.search(r"Generated (\d+) translation\(s\) \((\d+) finished and (\d+) unfinished\)", out)
        self.assertIsNotNone(m, out)
        untranslated = re.search(r"Ignored (\d+) untranslated", out)
        return int(m.group(3)) + (int(untranslated.group(1)) if untranslated else 0), int(m.group(1))

    def test_german_holds_every_text_of_the_sources_and_no_other(self):
        current = messages(self.rerun_lupdate("de"))
        kept = messages(self.ts("de"))
        self.assertEqual(sorted(set(current) - set(kept)), [], "texts of the sources missing from nuvask_de.ts: "
                         "run scripts/update-translations and translate them")
        self.assertEqual(sorted(set(kept) - set(current)), [], "texts in nuvask_de.ts that the sources no longer have")

    def test_lrelease_finds_no_unfinished_german_text(self):
        unfinished, generated = self.unfinished(self.rerun_lupdate("de"))
        self.assertEqual(unfinished, 0)
        self.assertGreater(generated, 300)

    def test_the_english_plural_forms_are_complete(self):
        copy = self.rerun_lupdate("en", ["-pluralonly"])
        self.assertEqual(set(messages(copy)), set(messages(self.ts("en"))))
        unfinished, generated = self.unfinished(copy)
        self.assertEqual(unfinished, 0)
        self.assertGreater(generated, 0)
        for (context, source), (forms, _) in messages(self.ts("en")).items():
            self.assertEqual(len(forms), 2, source)
            self.assertNotIn("(s)", "".join(forms), source)

    def test_every_placeholder_and_mnemonic_survives_in_german(self):
        for (context, source), (forms, _) in messages(self.ts("de")).items():
            for form in forms:
                with self.subTest(context=context, source=source, translation=form):
                    self.assertTrue(form)
                    self.assertEqual(sorted(PLACEHOLDER.findall(form)), sorted(PLACEHOLDER.findall(source)))
                    self.assertEqual(mnemonics(form), mnemonics(source))

    def test_the_translators_files_hold_every_text_untranslated(self):
        german = set(messages(self.ts("de")))
        for language in ("fr", "es", "it"):
            with self.subTest(language=language):
                found = messages(self.ts(language))
                self.assertEqual(set(found), german)
                self.assertTrue(all(kind == "unfinished" and not any(forms) for forms, kind in found.values()))
                self.assertIn(f'language="{language}"', self.ts(language).read_text(encoding="utf-8"))


if __name__ == "__main__":
    ROOT, LUPDATE, LRELEASE = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    FOLDERS = [line for line in (ROOT / "translations" / "folders").read_text().splitlines()
               if line and not line.startswith("#")]
    unittest.main(argv=sys.argv[:1])
