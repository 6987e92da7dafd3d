# The update client's parameter file read by Python's xml.etree.ElementTree (attribute order and values of "TypeParamClientSvcMajV1"), and a server of the update service's socket run by socat as another user (nobody): the client must refuse it before sending anything.
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

TOOL = sys.argv[1]
ORDER = ["MajAutomatique", "MajHeureFixe", "MajDerniereVersion", "HeureMaj", "MajDemarrage"]


def check_parameters(folder):
    cases = [
        # options byte (bit n: ordinal n), minute, update at start, expected attributes
        (0b010, 600, 0, ["0", "-1", "0", "600", "0"]),
        (0b101, 0, 1, ["-1", "0", "-1", "0", "-1"]),
    ]
    for options, minute, start, expected in cases:
        path = os.path.join(folder, "console.xcfg")
        if os.path.exists(path):
            os.remove(path)
        subprocess.run([TOOL, "parametres", path, str(options), str(minute), str(start)], check=True, timeout=60)
        root = ET.parse(path).getroot()
        elements = root.findall("TypeParamClientSvcMajV1")
        assert len(elements) == 1, ET.tostring(root)
        attributes = list(elements[0].attrib.items())
        assert [n for n, _ in attributes] == ORDER, attributes
        assert [v for _, v in attributes] == expected, (attributes, expected)


def socket_path(folder):
    # the name's socket under the folder: its hash, as the client computes it
    import hashlib
    name = "\\\\.\\pipe\\VelloriaWorks\\ServiceMiseAJour\\v1.0"
    return os.path.join(folder, "h-" + hashlib.sha256(name.encode()).hexdigest()[:40])


def check_other_user(folder):
    if os.geteuid() != 0 or shutil.which("socat") is None or shutil.which("setpriv") is None:
        print("other user: needs root, socat and setpriv; skipped")
        return
    nobody = pwd.getpwnam("nobody")
    sockets = os.path.join(folder, "sockets")
    os.makedirs(sockets, mode=0o700)
    own = tempfile.mkdtemp()
    os.chown(own, nobody.pw_uid, nobody.pw_gid)
    received = os.path.join(own, "recu")
    listening = os.path.join(own, "s")
    server = subprocess.Popen(["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid, "--clear-groups",
                               "socat", "UNIX-LISTEN:%s,type=5,fork" % listening, "OPEN:%s,creat,append" % received])
    try:
        for _ in range(100):
            if os.path.exists(listening):
                break
            time.sleep(0.05)
        assert os.path.exists(listening), "socat did not listen"
        # the client's folder stays its own; the name in it leads to nobody's socket
        os.symlink(listening, socket_path(sockets))
        out = subprocess.run([TOOL, "connecter", sockets], check=True, timeout=60, capture_output=True, text=True)
        assert "pret=0" in out.stdout, out.stdout + out.stderr
        # refused for its user, not for a failure of the exchange
        assert "refus=Connexion refusée" in out.stdout and "nobody" in out.stdout, out.stdout + out.stderr
        time.sleep(0.3)
        assert not os.path.exists(received) or os.path.getsize(received) == 0, "bytes reached the other user's server"
    finally:
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(own, ignore_errors=True)


def main():
    with tempfile.TemporaryDirectory() as folder:
        check_parameters(folder)
        check_other_user(folder)
    print("ok")


if __name__ == "__main__":
    main()
