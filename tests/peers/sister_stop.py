# A stop request reaches the copies started from the same path, sent by our broadcast or by socat as the same user; socat run as another user (setpriv) is refused even when the files let it in.
import os
import shutil
import subprocess
import sys
import tempfile
import time


def start(path, env):
    p = subprocess.Popen([path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    line = p.stdout.readline().split()
    if len(line) != 3 or line[0] != "PRET":
        p.kill()
        raise SystemExit(f"{path}: not listening: {line} {p.stderr.read()}")
    return p, line[1], line[2]


def running(p, delay=0.8):
    time.sleep(delay)
    return p.poll() is None


def stopped(p, timeout=5):
    try:
        out, _ = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        return False
    return p.returncode == 0 and "ARRET" in out


def socat(path, data, user=None):
    cmd = ["socat", "-u", "-", f"UNIX-CONNECT:{path}"]
    if user is not None:
        cmd = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"] + cmd
    return subprocess.run(cmd, input=data.encode(), capture_output=True, timeout=10).returncode


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        runtime = os.path.join(tmp, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
        paths = []
        for d in ("A", "B"):
            os.mkdir(os.path.join(tmp, d))
            paths.append(os.path.join(tmp, d, "console-essai"))
            shutil.copy2(tool, paths[-1])
        a1, sock_a1, request = start(paths[0], env)
        a2, _, _ = start(paths[0], env)
        b1, _, request_b = start(paths[1], env)
        if request == request_b:
            failures.append("two paths give one request")
        try:
            # bytes other than the request, from the same user: ignored
            socat(sock_a1, "OIP_ArretDemande\n")
            if not running(a1):
                failures.append("junk bytes stopped the program")
            if os.geteuid() == 0 and shutil.which("setpriv"):
                # another user cannot reach the socket in the user's private folder...
                if socat(sock_a1, request + "\n", user=65534) == 0 or not running(a1):
                    failures.append("another user reached the private folder")
                # ...nor stop the program when the files let it connect
                os.chmod(runtime, 0o711)
                os.chmod(os.path.dirname(sock_a1), 0o711)
                os.chmod(sock_a1, 0o666)
                socat(sock_a1, request + "\n", user=65534)
                if not running(a1):
                    failures.append("another user stopped the program")
            else:
                print("other-user check skipped: not the superuser")
            # the broadcast of a third copy from path A reaches both copies of A, not B
            out = subprocess.run([paths[0], "--diffuser"], capture_output=True, text=True, env=env, timeout=30)
            if out.stdout.strip() != "2":
                failures.append(f"broadcast reached {out.stdout.strip()!r} copies, 2 expected")
            for name, p in (("A1", a1), ("A2", a2)):
                if not stopped(p):
                    failures.append(f"{name} did not stop on its sister's request")
            if not running(b1):
                failures.append("the copy from another path stopped")
            # socat as the same user with the request stops it
            socat(request_b and os.path.join(os.path.dirname(sock_a1), f"{request_b}-{b1.pid}"), request_b + "\n")
            if not stopped(b1):
                failures.append("the request sent by socat as the same user did not stop the program")
        finally:
            for p in (a1, a2, b1):
                if p.poll() is None:
                    p.kill()
                    p.wait()
    for f in failures:
        print("FAIL:", f)
    if failures:
        sys.exit(1)
    print("sister stop: ok")


if __name__ == "__main__":
    main()
