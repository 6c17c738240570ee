"""Writes the RECORD of an installed distribution.

    write_record.py SITE_DIR PACKAGE DIST_INFO

Lists every file under SITE_DIR/PACKAGE and SITE_DIR/DIST_INFO, as installed,
in SITE_DIR/DIST_INFO/RECORD: its path relative to SITE_DIR, its SHA-256
(URL-safe base64 without padding) and its size, the form pip and
importlib.metadata read. Bytecode is left out: it is not installed but
written later by the interpreter or by py3compile, and removed by whoever
wrote it. RECORD lists itself without a hash, as the format requires.
"""

import base64
import csv
import hashlib
import os
import sys


def installed_files(site_dir, top):
    """Paths relative to site_dir of the files under site_dir/top, sorted."""
    found = []
    for directory, subdirs, files in os.walk(os.path.join(site_dir, top)):
        subdirs[:] = sorted(d for d in subdirs if d != "__pycache__")
        for name in files:
            if name.endswith((".pyc", ".pyo")):
                continue
            found.append(os.path.relpath(os.path.join(directory, name), site_dir))
    return sorted(found)


def record_row(site_dir, path):
    with open(os.path.join(site_dir, path), "rb") as f:
        data = f.read()
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")
    return [path.replace(os.sep, "/"), "sha256=" + digest, str(len(data))]


def main(site_dir, package, dist_info):
    record = os.path.join(dist_info, "RECORD")
    paths = installed_files(site_dir, package) + installed_files(site_dir, dist_info)
    rows = [record_row(site_dir, p) for p in paths if p != record]
    rows.append([record.replace(os.sep, "/"), "", ""])
    with open(os.path.join(site_dir, dist_info, "RECORD"), "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows(rows)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: write_record.py SITE_DIR PACKAGE DIST_INFO")
    main(*sys.argv[1:])
