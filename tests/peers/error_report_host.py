# The operating system and machine name of our error reports must be Python's platform.freedesktop_os_release() PRETTY_NAME and socket.getfqdn() (the bare host name where the resolver knows no domain).
import platform
import socket
import subprocess
import sys

tool = sys.argv[1]
lines = subprocess.run([tool], check=True, capture_output=True, timeout=60).stdout.decode("utf-8").split("\n")
systeme, machine = lines[0], lines[1]

try:
    attendu = platform.freedesktop_os_release().get("PRETTY_NAME", "")
except OSError:
    attendu = ""
failures = []
if systeme != attendu:
    failures.append(f"système : {systeme!r} au lieu de {attendu!r}")

fqdn = socket.getfqdn()
hote = socket.gethostname()
if "." in fqdn:
    # a domain is known: the same full name
    if machine.lower() != fqdn.lower():
        failures.append(f"machine : {machine!r} au lieu de {fqdn!r}")
else:
    # no domain: the host's own name, never another name the resolver gives its address
    if machine != hote.split(".")[0] and machine != hote:
        failures.append(f"machine : {machine!r} au lieu de {hote!r}")
if not machine:
    failures.append("machine vide")

for f in failures:
    print(f)
print(f"{systeme!r} / {machine!r} (getfqdn {fqdn!r})")
sys.exit(1 if failures else 0)
