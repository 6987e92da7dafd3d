# A peer that pipelines 20,000 requests and never reads its answers must not starve the test server: a second client, our console end, is served within a second of its usual time, and the server stops promptly.
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid

from wire_reader import connection_cipher, decode_frame14, decode_request

TOOL, SERVER, SOURCES = sys.argv[1:4]
SAMPLE_SERVICE = uuid.UUID("A4C1E9D3-7B52-4F08-9E6A-3D0F8B2C5E71")
CONNECTION_FLAG, REQUEST = 0x100, 0x4
AGREED = b"cle convenue \x00\xff"
FLOOD = 20000
START = time.monotonic()


def shared_constants():
    import re
    with open(os.path.join(SOURCES, "security", "ConstantesSecurite.h"), encoding="utf-8") as f:
        block = re.search(r"CleConnexionDefaut\s*=\s*\{([^}]*)\}", f.read()).group(1)
    key = bytes(int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]{2})", block))
    with open(os.path.join(SOURCES, "network", "ConstantesReseau.h"), encoding="utf-8") as f:
        multiplier = int(re.search(r"MultiplicateurLongueurMessage\s*=\s*(0x[0-9A-Fa-f]+)", f.read()).group(1), 16)
    return key, multiplier


def relay(listener, server_path, captured):
    """Passes one connection through to the server, keeping what the client sends."""
    client, _ = listener.accept()
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.connect(server_path)

    def pump(src, dst, keep):
        while True:
            data = src.recv(65536)
            if not data:
                break
            if keep:
                captured.append(data)
            dst.sendall(data)
        try:
            dst.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    threads = [threading.Thread(target=pump, args=(client, server, True)),
               threading.Thread(target=pump, args=(server, client, False))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    client.close()
    server.close()


def heads(data, multiplier):
    """The raw messages of a stream, each with its 16-byte head."""
    out, pos = [], 0
    while len(data) - pos >= 16:
        (value,) = struct.unpack_from("<q", data, pos + 8)
        end = pos + 16 + value // multiplier
        assert end <= len(data), "cut message"
        out.append(data[pos:end])
        pos = end
    return out


def console_run(folder, pipe):
    began = time.monotonic()
    run = subprocess.run([TOOL, folder, pipe, AGREED.hex()], capture_output=True, text=True, timeout=30)
    assert run.stdout.startswith("ok "), run.stdout + run.stderr
    return time.monotonic() - began


def main():
    key, multiplier = shared_constants()
    connection = connection_cipher(key)
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o700)
        server = subprocess.Popen([SERVER, folder, "serveur"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        flooder = None
        try:
            assert server.stdout.readline().strip() == b"pret", "server not ready"
            # one ordinary session, relayed, gives the bytes of a valid request to repeat
            captured = []
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(os.path.join(folder, "console"))
            listener.listen(1)
            t = threading.Thread(target=relay, args=(listener, os.path.join(folder, "serveur"), captured))
            t.start()
            usual = console_run(folder, "console")
            t.join(30)
            listener.close()
            messages = heads(b"".join(captured), multiplier)
            prefix = None
            for i, m in enumerate(messages):
                flags, _, payload, _, _ = decode_frame14(m[16:], connection, None)
                if flags & REQUEST and decode_request(payload)[:2] == (SAMPLE_SERVICE, 3):
                    prefix, request = messages[:i], m
                    break
            assert prefix is not None, "no Doubler request captured"

            flooder = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            flooder.connect(os.path.join(folder, "serveur"))
            flooder.settimeout(15)
            sent = threading.Event()

            def flood():
                try:
                    flooder.sendall(b"".join(prefix) + request * FLOOD)
                except OSError:
                    pass   # the server may close a peer that does not read
                sent.set()

            threading.Thread(target=flood, daemon=True).start()
            time.sleep(0.2)
            served = console_run(folder, "serveur")
            assert served < usual + 1.0, "second client took %.2f s (usual %.2f s)" % (served, usual)
            sent.wait(10)
        finally:
            stopping = time.monotonic()
            server.stdin.close()
            try:
                server.wait(5)
            finally:
                if server.poll() is None:
                    server.kill()
                if flooder is not None:
                    flooder.close()
        stopped = time.monotonic() - stopping
        assert server.returncode == 0, "server ended with %r" % server.returncode
        assert stopped < 5, "server took %.2f s to stop" % stopped
    total = time.monotonic() - START
    assert total < 20, "flood check took %.1f s" % total
    print("channel flood peer: ok (usual %.2f s, under flood %.2f s, stop %.2f s, total %.1f s)" % (usual, served, stopped, total))


main()
