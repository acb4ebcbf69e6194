#!/usr/bin/python3
"""The window's translations: one Qt Linguist file per language, orvik-font_<lang>.ts.

  translations.py update   brings every .ts file up to date with the sources: a new text
                           comes in unfinished, a text the sources dropped goes
                           (`make translations` runs this)
  translations.py check    fails, naming each one, on a text the sources use that a .ts file
                           does not translate in full (`make test` runs this)

Portuguese is the source language: its file holds only the texts with plural forms.
To translate a new text: run `make translations`, fill in the texts marked unfinished
(`linguist translations/orvik-font_zh_CN.ts`, or edit the <translation> elements by hand and
drop their type="unfinished"), and commit the .ts files. The build makes the .qm files.
To add a language: copy a .ts file to orvik-font_<lang>.ts, set its language attribute,
translate it, and teach app/language.cpp to choose it.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# Where the window's texts are: its shells and the notices of the core.
SOURCE_FOLDERS = ["app", "dialogs", "picker", "fontfile"]
SOURCE_LANGUAGE = "pt"
LANGUAGE_NAMES = {"pt": "Portuguese", "en": "English", "zh_CN": "Simplified Chinese"}


def lupdate():
    for candidate in (os.environ.get("LUPDATE"), "/usr/lib/qt5/bin/lupdate",
                      "/usr/lib/x86_64-linux-gnu/qt5/bin/lupdate", shutil.which("lupdate")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    sys.exit("translations.py: lupdate not found (Debian package qttools5-dev-tools)")


def ts_files():
    return sorted(glob.glob(os.path.join(HERE, "orvik-font_*.ts")))


def language_of(path):
    return os.path.basename(path)[len("orvik-font_"):-len(".ts")]


def run_lupdate(ts_path, locations):
    command = [lupdate(), "-silent", "-I", ROOT, "-locations", locations]
    if language_of(ts_path) == SOURCE_LANGUAGE:
        command.append("-pluralonly")
    if locations == "none":
        command.append("-no-obsolete")
    command += [os.path.join(ROOT, folder) for folder in SOURCE_FOLDERS]
    command += ["-ts", ts_path]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True)
    if result.returncode != 0:
        sys.exit("translations.py: lupdate failed:\n" + result.stdout)


def update():
    for path in ts_files():
        run_lupdate(path, "none")
        print("updated", os.path.relpath(path, ROOT))


def finished(message):
    translation = message.find("translation")
    if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
        return False
    forms = translation.findall("numerusform")
    texts = [form.text for form in forms] if forms else [translation.text]
    return all(text for text in texts)


def problems_of(ts_path):
    """Texts the sources use that ts_path does not translate, as lines to print."""
    language = language_of(ts_path)
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, os.path.basename(ts_path))
        shutil.copyfile(ts_path, fresh)
        run_lupdate(fresh, "absolute")
        root = ET.parse(fresh).getroot()
        lines = []
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                locations = message.findall("location")
                if not locations or finished(message):
                    continue
                where = os.path.relpath(
                    os.path.normpath(os.path.join(folder, locations[0].get("filename"))), ROOT)
                lines.append('%s:%s: %s "%s" has no finished %s translation in %s' % (
                    where, locations[0].get("line"), name, message.findtext("source"),
                    LANGUAGE_NAMES.get(language, language), os.path.relpath(ts_path, ROOT)))
        return lines


def check():
    files = ts_files()
    if not files:
        sys.exit("translations.py: no .ts files in " + HERE)
    problems = [line for path in files for line in problems_of(path)]
    for line in problems:
        print(line)
    if problems:
        print("\n%d text(s) without a finished translation. Run `make translations`, translate "
              "the unfinished texts of translations/*.ts (see translations/translations.py) "
              "and commit them." % len(problems))
        return 1
    print("every text the window uses is translated in %s" %
          ", ".join(os.path.basename(path) for path in files))
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["update"]:
        update()
    elif sys.argv[1:] == ["check"]:
        sys.exit(check())
    else:
        sys.exit(__doc__)
