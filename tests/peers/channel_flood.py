# A peer that pipelines 20,000 requests and never reads its answers must not starve the test server: while the flood is still pending, a second connection replaying one session has its request answered within a second and our console end is served, and the server stops promptly (its non-forced stop grants 3 s to the answers the flooder never reads, then closes by force).
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid

from wire_reader import relay, shared_constants, connection_cipher, decode_frame14, decode_request, split_stream

TOOL, SERVER, SOURCES = sys.argv[1:4]
SAMPLE_SERVICE = uuid.UUID("A4C1E9D3-7B52-4F08-9E6A-3D0F8B2C5E71")
CONNECTION_FLAG, REQUEST, RESPONSE = 0x100, 0x4, 0x8
AGREED = b"cle convenue \x00\xff"
# long enough that a quick server is still taking it in when the second client has its answer
FLOOD = 80000
START = time.monotonic()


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


def doubler_session(data, connection, multiplier):
    """The messages of a session before its first Doubler request, that request, and its number."""
    messages = heads(data, multiplier)
    for i, m in enumerate(messages):
        flags, number, payload, _, _ = decode_frame14(m[16:], connection, None)
        if flags & REQUEST and decode_request(payload)[:2] == (SAMPLE_SERVICE, 3):
            return messages[:i], m, number
    raise AssertionError("no Doubler request captured")


def probe(path, session, exchange, connection, multiplier):
    """Seconds from sending one replayed session to the answer of its request."""
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(15)
    began = time.monotonic()
    try:
        s.connect(path)
        s.sendall(session)
        data, seen = b"", []
        while True:
            chunk = s.recv(65536)
            assert chunk, "probe closed before its answer (got %r)" % seen
            messages, data = split_stream(data + chunk, multiplier)
            for m in messages:
                flags, number, _, _, _ = decode_frame14(m, connection, None)
                seen.append((hex(flags), number))
                if flags & RESPONSE and number == exchange:
                    return time.monotonic() - began
    finally:
        s.close()


def console_run(folder, pipe):
    began = time.monotonic()
    run = subprocess.run([TOOL, folder, pipe, AGREED.hex()], capture_output=True, text=True, timeout=30)
    assert run.stdout.startswith("ok "), run.stdout + run.stderr
    return time.monotonic() - began


def main():
    key, multiplier = shared_constants(SOURCES)
    connection = connection_cipher(key)
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o700)
        server = subprocess.Popen([SERVER, folder, "serveur"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        flooder = None
        try:
            assert server.stdout.readline().strip() == b"pret", "server not ready"
            # ordinary sessions, relayed, give the bytes of valid requests to repeat: one for the
            # flooder, one for the second client (a peer's identity is served once at a time)
            sessions = []
            for _ in range(2):
                captured = {"up": b"", "down": b""}
                listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                listener.bind(os.path.join(folder, "console"))
                listener.listen(1)
                t = threading.Thread(target=relay, args=(listener, os.path.join(folder, "serveur"), captured))
                t.start()
                usual = console_run(folder, "console")
                t.join(30)
                listener.close()
                os.unlink(os.path.join(folder, "console"))
                sessions.append(doubler_session(captured["up"], connection, multiplier))
            (prefix, request, _), (probe_prefix, probe_request, exchange) = sessions
            path = os.path.join(folder, "serveur")
            session = b"".join(probe_prefix) + probe_request
            alone = probe(path, session, exchange, connection, multiplier)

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
            time.sleep(0.5)
            answered = probe(path, session, exchange, connection, multiplier)
            # read no faster than it is served, the flooder is still sending when the second
            # client has its answer (read at once, the flood would be taken in well under 0.5 s;
            # served, it takes seconds, but a quicker server may end it during the console's run)
            pending = not sent.is_set()
            served = console_run(folder, "serveur")
            assert answered < 1.0, "second client answered in %.2f s (alone %.3f s)" % (answered, alone)
            assert served < usual + 3.0, "console served in %.2f s (usual %.2f s)" % (served, usual)
            assert pending, "the flood was over before the second client was answered"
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
    print("channel flood peer: ok (answer alone %.3f s, under flood %.3f s; console usual %.2f s, under flood %.2f s; stop %.2f s, total %.1f s)"
          % (alone, answered, usual, served, stopped, total))


main()
