# Hostile peers, played with Python sockets on 127.0.0.1, against our TCP orders' server (the test server program) run with few descriptors (RLIMIT_NOFILE 64): a crowd of silent connections past its descriptors (the server must not spin, and serves a client that speaks while they hold them), 20 incomplete frames of the largest size, a relay (named by the settings or only self-declared) giving huge names, a flood of requests whose replies are never read. Between them a legitimate client (its host record answered) is served within 1 s, the server's peak memory stays within the bound stated below, it does not spin, and it stops within 2 s.
import os
import resource
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SERVER = sys.argv[1]
SIGNATURE = b"\x05VllrWks"
HOST, ASK_ID, SEND_ID = 6, 0x110001, 0x110002
MiB = 1 << 20
DESCRIPTORS = 64
# the settings: frames up to 64 MiB, 96 MiB of incomplete frames together
RECEPTION_MAX = 96 * MiB
# what the server may take beyond the memory it had once started: the incomplete frames, Qt's
# read-ahead of each connection (1 MiB), the replies it holds for a peer that does not read them
MEMORY_BOUND = RECEPTION_MAX + 96 * MiB
errors = []


def frame(order, params, conn_id=0):
    block = SIGNATURE + struct.pack("<BIiI", 1, order, conn_id, len(params)) + params
    body = zlib.compress(block)
    return SIGNATURE + struct.pack("<Bi", 1, len(body)) + body


def split_frames(stream):
    frames = []
    while len(stream) >= 13:
        kind, length = struct.unpack_from("<Bi", stream, 8)
        if len(stream) < 13 + length:
            break
        body, stream = stream[13:13 + length], stream[13 + length:]
        block = zlib.decompress(body) if kind == 1 else body
        _, order, conn_id, plen = struct.unpack_from("<BIiI", block, 8)
        frames.append((order, conn_id, block[21:21 + plen]))
    return frames, stream


def host_record(kind):
    return ('<?xml version="1.0" encoding="UTF-8"?><Root><GenreProduit>PVW_MD</GenreProduit>'
            '<GenreApplication>%s</GenreApplication><NumeroVersion>1</NumeroVersion><NumeroVersion>0</NumeroVersion>'
            '<PaysDistribution>FRANCE</PaysDistribution><Host>poste</Host></Root>' % kind).encode()


def memory(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in ("VmRSS", "VmHWM"):
                values[name] = int(rest.split()[0]) * 1024
    return values


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def legitimate(port, timeout=1.0, source="127.0.0.1"):
    """Seconds from connecting to the server's host record, or None past the time-out."""
    start = time.monotonic()
    s = socket.socket()
    s.settimeout(timeout)
    try:
        s.bind((source, 0))
        s.connect(("127.0.0.1", port))
        s.sendall(frame(HOST, host_record("GAV_Client")))
        data = b""
        while time.monotonic() - start < timeout:
            s.settimeout(max(0.01, timeout - (time.monotonic() - start)))
            chunk = s.recv(65536)
            if not chunk:
                return None
            data += chunk
            frames, _ = split_frames(data)
            if any(f[0] == HOST and f[2].startswith(b"<?xml") for f in frames):
                return time.monotonic() - start
        return None
    except OSError:
        return None
    finally:
        s.close()


def check_served(port, phase):
    took = legitimate(port)
    if took is None or took > 1.0:
        errors.append("%s: legitimate client not served within 1 s (%s)" % (phase, took))
    return took


def closed_by_server(s, timeout):
    s.settimeout(timeout)
    end = time.monotonic() + timeout
    try:
        while time.monotonic() < end:
            if not s.recv(1 << 20):
                return True
    except ConnectionResetError:
        return True
    except OSError:
        return False
    return False


def main():
    folder = tempfile.mkdtemp(prefix="vw-tcp-hostile-")
    settings = os.path.join(folder, "reglages.ini")
    with open(settings, "w") as f:
        f.write("[serveur]\nconnexionsmax=1024\nmemoirereceptionmax=%d\ntaillemaxdonnees=%d\nrelais=127.0.0.2\n"
                % (RECEPTION_MAX // 1024, 64 * 1024))
    port_file = os.path.join(folder, "port")
    env = dict(os.environ)
    # freed memory goes back at once: the peak is what the server holds, not the sanitizer's quarantine
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0:detect_leaks=0"

    def few_descriptors():
        resource.setrlimit(resource.RLIMIT_NOFILE, (DESCRIPTORS, DESCRIPTORS))

    server = subprocess.Popen([SERVER, port_file, settings], stdin=subprocess.PIPE, env=env, preexec_fn=few_descriptors)
    try:
        deadline = time.monotonic() + 60
        while not (os.path.exists(port_file) and os.path.getsize(port_file)) and time.monotonic() < deadline:
            assert server.poll() is None, "the server ended at start"
            time.sleep(0.05)
        port = int(open(port_file).read())
        # the first answer looks up the machine's full name, once per process
        assert legitimate(port, timeout=40) is not None, "the server does not answer at all"
        base = memory(server.pid)["VmRSS"]
        check_served(port, "start")

        # descriptors: far more connections than the server has descriptors, held open and silent
        crowd = []
        for _ in range(DESCRIPTORS * 2):
            c = socket.socket()
            c.setblocking(False)
            c.connect_ex(("127.0.0.1", port))
            crowd.append(c)
        time.sleep(1.0)
        before = cpu_seconds(server.pid)
        time.sleep(2.0)
        spent = cpu_seconds(server.pid) - before
        if spent > 0.5:
            errors.append("descriptors: the server spins while it has none left (%.2f s of CPU in 2 s)" % spent)
        # the crowd still there, a client that speaks is served, more than once
        for _ in range(3):
            check_served(port, "descriptors, the crowd holding them")
        # and so is one right behind more of the crowd (fewer than the listener's queue of 50 holds:
        # past it the system drops the openings, the client's among them, until they try again)
        for _ in range(32):
            c = socket.socket()
            c.setblocking(False)
            c.connect_ex(("127.0.0.1", port))
            crowd.append(c)
        check_served(port, "descriptors, a crowd coming")
        for c in crowd:
            c.close()
        time.sleep(0.6)
        check_served(port, "descriptors, once the crowd left")

        # 20 incomplete frames of the largest size, each announcing 60 MiB and sending 32
        part = b"x" * (32 * MiB)
        holders = []

        def hold():
            h = socket.socket()
            h.connect(("127.0.0.1", port))
            holders.append(h)
            try:
                h.sendall(SIGNATURE + struct.pack("<Bi", 1, 60 * MiB) + part)
            except OSError:
                pass

        threads = [threading.Thread(target=hold) for _ in range(20)]
        for t in threads:
            t.start()
        while any(t.is_alive() for t in threads):
            check_served(port, "incomplete frames")
            time.sleep(0.2)
        for t in threads:
            t.join()
        check_served(port, "incomplete frames, all sent")
        held = sum(1 for h in holders if not closed_by_server(h, 0.05))
        print("incomplete frames: %d of 20 connections still open" % held)
        for h in holders:
            h.close()

        # relays: one named by the settings, one only self-declared; each gives 12 names of 40 MiB
        name = b"n" * (40 * MiB)
        for source, named in (("127.0.0.2", True), ("127.0.0.1", False)):
            r = socket.socket()
            r.bind((source, 0))
            r.connect(("127.0.0.1", port))
            r.sendall(frame(HOST, host_record("GAV_Relais")))
            time.sleep(0.2)
            address = struct.pack("<H", 2) + b"\x00\x00" + bytes([10, 0, 0, 1]) + b"\x00" * 8
            sent = 0
            try:
                for i in range(12):
                    r.sendall(frame(ASK_ID, struct.pack("<i", i + 1) + address + struct.pack("<i", len(name)) + name))
                    sent += 1
            except OSError:
                pass
            if not closed_by_server(r, 5.0):
                errors.append("relay (%s): the connection giving a 40 MiB name was not closed" %
                              ("named" if named else "self-declared"))
            print("relay %s: closed after %d of 12 names sent" % ("named" if named else "self-declared", sent))
            r.close()
            check_served(port, "relay")

        # a flood of requests whose replies are never read
        flood = socket.socket()
        flood.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        flood.connect(("127.0.0.1", port))
        request = frame(HOST, host_record("GAV_Client"))
        batch = request * 500
        stop = threading.Event()

        def pour():
            flood.settimeout(0.5)
            count = 0
            while not stop.is_set() and count < 44500:
                try:
                    flood.sendall(batch)
                    count += 500
                except socket.timeout:
                    continue
                except OSError:
                    return

        pourer = threading.Thread(target=pour)
        pourer.start()
        worst = 0.0
        for _ in range(10):
            took = check_served(port, "unread flood")
            worst = max(worst, took or 0)
            time.sleep(0.2)
        print("unread flood: the legitimate client waited %.3f s at most" % worst)

        peak = memory(server.pid)["VmHWM"]
        print("server memory: %d MiB at start, peak %d MiB (bound: start + %d MiB)" % (base // MiB, peak // MiB,
                                                                                      MEMORY_BOUND // MiB))
        if peak - base > MEMORY_BOUND:
            errors.append("memory: peak %d MiB above the %d MiB the server had at start + %d MiB"
                          % (peak // MiB, base // MiB, MEMORY_BOUND // MiB))

        # it stops within 2 s, the flood still connected
        start = time.monotonic()
        server.stdin.close()
        try:
            server.wait(timeout=2.0)
        except subprocess.TimeoutExpired:
            errors.append("stop: the server had not ended 2 s after its input closed")
        print("stop: %.2f s" % (time.monotonic() - start))
        stop.set()
        flood.close()
        pourer.join()
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()

    for e in errors:
        print("ERREUR", e)
    sys.exit(1 if errors else 0)


main()
