# A client whose station name is this machine's fully qualified name, as Python's socket.getfqdn() and its getaddrinfo() canonical name give it, is recorded as "localhost"; any other name stays as it came.
import socket
import subprocess
import sys

TOOL = sys.argv[1]


def run(*names):
    out = subprocess.run([TOOL, *names], check=True, capture_output=True, text=True).stdout.splitlines()
    assert out[0].startswith("fqdn "), out
    return out[0][5:], [line[len("poste "):] for line in out[1:]]


def getaddrinfo_fqdn():
    # the host name, then "." and the DNS domain when the resolver's canonical name gives one
    host = socket.gethostname()
    if "." in host:
        return host
    try:
        canon = socket.getaddrinfo(host, None, flags=socket.AI_CANONNAME)[0][3]
    except socket.gaierror:
        return host
    if canon.lower().startswith(host.lower() + "."):
        return host + "." + canon[len(host) + 1:]
    return host


fqdn, _ = run()
expected = getaddrinfo_fqdn()
assert fqdn == expected, (fqdn, expected)

python_fqdn = socket.getfqdn()
other = "poste-" + fqdn + "-x"
_, recorded = run(fqdn, python_fqdn, fqdn.upper() + "X", other, "")
assert recorded[0] == "localhost", recorded
if python_fqdn in (fqdn, "localhost"):
    assert recorded[1] == "localhost", (python_fqdn, recorded)
else:
    # getfqdn() asks the reverse lookup, which may name the host otherwise
    assert recorded[1] == python_fqdn, (python_fqdn, recorded)
    print("getfqdn() names this machine %r, the resolver %r" % (python_fqdn, fqdn))
assert recorded[2] == fqdn.upper() + "X", recorded
assert recorded[3] == other, recorded
assert recorded[4] == "", recorded
print("ok: %s -> localhost (getfqdn %s)" % (fqdn, python_fqdn))
