# A private X server (Xvfb) for the peers that drive the program on a real display, and the
# environment the program runs in there.
import os
import shutil
import subprocess
import sys
from paquets import requis


def demarrer(programmes, taille="1024x768"):
    """Checks that Xvfb and the given programs are installed, starts Xvfb on a free display with a
    screen of that size (width x height) and gives (its process, the environment with DISPLAY set)."""
    for programme in ("Xvfb",) + tuple(programmes):
        requis(programme)
    lecture, ecriture = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", taille + "x24", "-nolisten", "tcp"],
                            pass_fds=(ecriture,), stderr=subprocess.DEVNULL)
    os.close(ecriture)
    numero = b""
    while not numero.endswith(b"\n"):
        octet = os.read(lecture, 1)
        if not octet:
            break
        numero += octet
    os.close(lecture)
    env = dict(os.environ, DISPLAY=":" + numero.decode().strip(), QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    # the X client libraries (xkbcommon's keymap reading, xcb's caches) trip the sanitizer's strict
    # string checks and keep their allocations to the end: neither is the program's doing
    options = [o for o in env.get("ASAN_OPTIONS", "").split(":")
               if o and not o.startswith(("strict_string_checks", "detect_leaks"))]
    env["ASAN_OPTIONS"] = ":".join(options + ["detect_leaks=0"])
    return xvfb, env


def capturer(env, chemin, fenetre="root"):
    """Writes the screen (or the window of that X identifier) as a PNG file; false when ImageMagick's
    import is missing or failed."""
    if not shutil.which("import"):
        return False
    os.makedirs(os.path.dirname(os.path.abspath(chemin)), exist_ok=True)
    return subprocess.run(["import", "-window", str(fenetre), chemin], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30).returncode == 0
