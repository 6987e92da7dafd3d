# The folder a base-file dialog starts from is the one xdg-user-dir DOCUMENTS names, with or
# without user-dirs.dirs, followed by the sub-folder, "*" and the extension.
import os
import subprocess
import sys
import tempfile

from paquets import requis

tool = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


xdg = requis("xdg-user-dir")

with tempfile.TemporaryDirectory() as home:
    config = os.path.join(home, "config")
    os.makedirs(config)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config)
    env.pop("XDG_DOCUMENTS_DIR", None)

    def documents():
        return subprocess.run([xdg, "DOCUMENTS"], env=env, capture_output=True, text=True, check=True).stdout.strip()

    def ours(extension, sub, empty):
        out = subprocess.run([tool, extension, sub, "1" if empty else "0"], env=env, capture_output=True, text=True, timeout=60)
        check(out.returncode == 0, f"tool failed: {out.stderr}")
        return out.stdout.rstrip("\n")

    for configured in (False, True):
        if configured:
            with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
                f.write('# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR="$HOME/Bureau"\nXDG_DOCUMENTS_DIR="$HOME/Mes documents"\n')
        docs = documents()
        label = "with user-dirs.dirs" if configured else "without user-dirs.dirs"
        os.makedirs(os.path.join(docs, "Bases"), exist_ok=True)
        check(ours(".profils", "", False) == os.path.join(docs, "*.profils"), f"{label}: no sub-folder gave {ours('.profils', '', False)!r}, xdg-user-dir {docs!r}")
        check(ours(".profils", "Bases/", False) == os.path.join(docs, "Bases", "*.profils"), f"{label}: sub-folder gave {ours('.profils', 'Bases/', False)!r}")
        check(ours(".profils", "Absent/", False) == "*.profils", f"{label}: a missing sub-folder must give the bare pattern")
        check(ours(".profils", "Bases/", True) == "", f"{label}: a generic path must be empty when asked")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("selection base path: ok")
