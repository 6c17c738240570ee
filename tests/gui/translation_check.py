"""Checks that every text of the windows has its translation.

    translation_check.py LUPDATE INCLUDE_DIR SOURCE_DIR TS_FILE...

Brings a copy of each .ts file up to date with the texts in SOURCE_DIR (its
headers found under INCLUDE_DIR, so that classes are named with their
namespace), as the build's lupdate target does, and fails if any entry is then unfinished
(a text added or changed without its translation) or empty, or if a
translation lost a placeholder (%1...) or the access key mark (&) of its
source. Prints one line per fault.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def placeholders(text):
    return sorted(re.findall(r"%\d", text))


def access_keys(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def check(ts_file, faults):
    tree = ET.parse(ts_file)
    name = os.path.basename(ts_file)
    for context in tree.getroot().findall("context"):
        where = context.find("name").text
        for message in context.findall("message"):
            source = message.find("source").text or ""
            translation = message.find("translation")
            shown = "%s: %s %r" % (name, where, source)
            kind = translation.get("type")
            if kind in ("vanished", "obsolete"):
                continue
            if kind == "unfinished":
                faults.append("%s is not translated" % shown)
                continue
            text = translation.text or ""
            if not text.strip():
                faults.append("%s has an empty translation" % shown)
                continue
            if placeholders(text) != placeholders(source):
                faults.append("%s: the translation %r has other placeholders" % (shown, text))
            if access_keys(text) != access_keys(source):
                faults.append("%s: the translation %r has another access key mark" % (shown, text))


def main(lupdate, include_dir, source_dir, ts_files):
    faults = []
    with tempfile.TemporaryDirectory() as work:
        for ts in ts_files:
            copy = os.path.join(work, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete",
                                  "-I", include_dir, source_dir, "-ts", copy],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("lupdate failed on %s: %s" % (ts, run.stderr))
                continue
            check(copy, faults)
    return faults


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit("usage: translation_check.py LUPDATE INCLUDE_DIR SOURCE_DIR TS_FILE...")
    found = main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
    for fault in found:
        print("translation: " + fault, file=sys.stderr)
    if found:
        print("translation: bring the .ts files up to date (cmake --build build --target "
              "vandrel_gui_lib_lupdate) and translate what is marked unfinished", file=sys.stderr)
    sys.exit(1 if found else 0)
