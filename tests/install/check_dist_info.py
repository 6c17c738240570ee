"""Checks an installed vandrel as Python's own tools see it.

    check_dist_info.py SITE_DIR VERSION

SITE_DIR is the directory the package was installed into; it must already be
on sys.path (PYTHONPATH or a site directory of the interpreter). Checks that
importlib.metadata finds the distribution there with VERSION, that its RECORD
lists every installed file of the package and of the dist-info (bytecode
aside) with the right hash and size, that `pip list` shows it, and that
`import vandrel` takes the package from SITE_DIR. Prints one line per fault
and exits with 1 if there is any.
"""

import base64
import hashlib
import importlib.metadata
import os
import subprocess
import sys


def main(site_dir, version):
    faults = []
    site_dir = os.path.realpath(site_dir)
    try:
        dist = importlib.metadata.distribution("vandrel")
    except importlib.metadata.PackageNotFoundError:
        return ["importlib.metadata does not find vandrel; sys.path is %s" % sys.path]
    where = os.path.realpath(str(dist.locate_file("")))
    if where != site_dir:
        faults.append("importlib.metadata finds vandrel in %s, not in %s" % (where, site_dir))
    if dist.version != version:
        faults.append("importlib.metadata.version is %r, the build is %r" % (dist.version, version))
    if dist.metadata["Name"] != "vandrel":
        faults.append("METADATA names %r" % dist.metadata["Name"])
    if "numpy" not in (dist.requires or []):
        faults.append("METADATA does not require numpy: %s" % dist.requires)

    dist_info = "vandrel-%s.dist-info" % version
    recorded = {}
    for entry in dist.files or []:
        recorded[str(entry)] = entry
    for path, entry in recorded.items():
        full = os.path.join(site_dir, path)
        if not os.path.isfile(full):
            faults.append("RECORD lists %s, which is not installed" % path)
            continue
        if path == dist_info + "/RECORD":
            continue
        with open(full, "rb") as f:
            data = f.read()
        digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        if entry.hash is None or entry.hash.mode != "sha256" or entry.hash.value != digest:
            faults.append("RECORD has the wrong hash of %s" % path)
        if entry.size != len(data):
            faults.append("RECORD has %s bytes for %s, it has %d" % (entry.size, path, len(data)))
    for top in ("vandrel", dist_info):
        for directory, subdirs, files in os.walk(os.path.join(site_dir, top)):
            subdirs[:] = [d for d in subdirs if d != "__pycache__"]
            for name in files:
                path = os.path.relpath(os.path.join(directory, name), site_dir)
                if path not in recorded:
                    faults.append("RECORD does not list the installed %s" % path)

    import vandrel
    module_dir = os.path.realpath(os.path.dirname(vandrel.__file__))
    if module_dir != os.path.join(site_dir, "vandrel"):
        faults.append("import vandrel takes %s" % module_dir)
    if vandrel.__version__ != version:
        faults.append("vandrel.__version__ is %r" % vandrel.__version__)

    listing = subprocess.run([sys.executable, "-m", "pip", "list", "--path", site_dir, "--format=freeze"],
                             capture_output=True, text=True)
    if "vandrel==%s" % version not in listing.stdout.split():
        faults.append("pip list --path %s does not show vandrel==%s: %s%s"
                      % (site_dir, version, listing.stdout, listing.stderr))
    return faults


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_dist_info.py SITE_DIR VERSION")
    found = main(*sys.argv[1:])
    for fault in found:
        print("dist-info: " + fault, file=sys.stderr)
    sys.exit(1 if found else 0)
