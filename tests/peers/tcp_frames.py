# Our framed TCP orders must decode with a codec written here from the frame tables alone (struct and zlib): frames captured between our console and our test server, and a small controller played here that our client talks to.
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import uuid
import zlib

TOOL, SERVER = sys.argv[1:3]
SIGNATURE = b"VllrWks"
VERSION = 5
MAX_BLOCK = 524288000
KEEP_ALIVE, HOST, NETWORK, ASK_ID, SEND_ID, RELAY_GONE = 0, 6, 0x70003, 0x110001, 0x110002, 0x110004
INTERMEDIARY_FLAG = 0x400


# --- the codec ---

def signature():
    return bytes([VERSION]) + SIGNATURE


def encode_block(kind, order, conn_id, params):
    return signature() + struct.pack("<BIiI", kind, order, conn_id, len(params)) + params


def encode_frame(order, conn_id, params):
    kind = 3 if order == NETWORK else 1
    block = encode_block(kind, order, conn_id, params)
    body = zlib.compress(block) if kind == 1 else block
    return signature() + struct.pack("<Bi", kind, len(body)) + body


def split_frames(stream):
    """Every whole frame of a byte stream as (kind, order, conn_id, params); the bytes left over."""
    frames = []
    while len(stream) >= 13:
        assert stream[0] == VERSION, "version %d" % stream[0]
        assert stream[1:8] == SIGNATURE, stream[:8]
        kind, length = struct.unpack_from("<Bi", stream, 8)
        assert 0 <= length <= MAX_BLOCK
        if len(stream) < 13 + length:
            break
        body = stream[13:13 + length]
        stream = stream[13 + length:]
        block = zlib.decompress(body) if kind == 1 else body
        assert kind in (1, 3), kind
        assert block[0] == VERSION and block[1:8] == SIGNATURE
        inner, order, conn_id, plen = struct.unpack_from("<BIiI", block, 8)
        assert inner == kind and len(block) == 21 + plen, (inner, kind, len(block), plen)
        assert (order == NETWORK) == (kind == 3)
        frames.append((kind, order, conn_id, block[21:]))
    return frames, stream


def network_head(conn_id, flags, data):
    return struct.pack("<BBiIi", VERSION, 0, conn_id, flags, len(data)) + data


def read_network(params):
    version, zero, conn_id, flags, length = struct.unpack_from("<BBiIi", params)
    assert version == VERSION and zero == 0 and length == len(params) - 14
    return conn_id, flags, params[14:]


def intermediary(source, target, exchange, flags, data):
    return source.bytes_le + target.bytes_le + struct.pack("<iIi", exchange, flags, len(data)) + data


def read_intermediary(message):
    assert len(message) >= 44
    exchange, flags, length = struct.unpack_from("<iIi", message, 32)
    assert length == len(message) - 44
    return uuid.UUID(bytes_le=message[:16]), uuid.UUID(bytes_le=message[16:32]), exchange, flags, message[44:]


# --- capture between our console and our server ---

def pump(source, target, captured, key):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            captured[key] += data
            target.sendall(data)
    except OSError:
        pass
    for s in (source, target):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def capture():
    captured = {"up": b"", "down": b""}
    with tempfile.TemporaryDirectory() as folder:
        port_file = os.path.join(folder, "port")
        server = subprocess.Popen([SERVER, port_file], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            assert server.stdout.readline().strip() == b"pret", "server not ready"
            server_port = int(open(port_file).read())
            listener = socket.socket()
            listener.bind(("127.0.0.1", 0))
            listener.listen(1)

            def relay():
                console, _ = listener.accept()
                upstream = socket.create_connection(("127.0.0.1", server_port))
                a = threading.Thread(target=pump, args=(console, upstream, captured, "up"))
                b = threading.Thread(target=pump, args=(upstream, console, captured, "down"))
                a.start(), b.start()
                a.join(), b.join()

            t = threading.Thread(target=relay)
            t.start()
            run = subprocess.run([TOOL, "appel", str(listener.getsockname()[1])], capture_output=True, text=True, timeout=60)
            t.join(30)
            listener.close()
        finally:
            server.stdin.close()
            server.wait(30)
    assert run.stdout.split() == ["ok", "42"], run.stdout + run.stderr
    up, rest_up = split_frames(captured["up"])
    down, rest_down = split_frames(captured["down"])
    assert rest_up == b"" and rest_down == b"", (len(rest_up), len(rest_down))
    # the server names the connection first, the client answers with its host record
    kind, order, conn_id, params = down[0]
    assert order == SEND_ID and len(params) == 16, down[0][:3]
    local, final, data_server, fourth = struct.unpack("<iiii", params)
    assert local == 0 and final == conn_id, (local, final, conn_id)
    client_host = next(f for f in up if f[1] == HOST)
    assert client_host[2] == conn_id and client_host[3].startswith(b"<?xml"), client_host[:3]
    assert any(f[1] == HOST and f[3].startswith(b"<?xml") for f in down)
    # every network order carries one intermediary message of that connection
    messages = 0
    for frame in up + down:
        if frame[1] != NETWORK:
            continue
        head_id, flags, data = read_network(frame[3])
        assert head_id == frame[2] == conn_id and flags & INTERMEDIARY_FLAG, (head_id, frame[2], hex(flags))
        source, target, exchange, inner_flags, payload = read_intermediary(data)
        assert flags == inner_flags | INTERMEDIARY_FLAG
        assert payload, "an empty enciphered message"
        messages += 1
    assert messages >= 4, messages
    print("captured: %d frames up, %d down, %d intermediary messages" % (len(up), len(down), messages))


# --- a controller played here ---

def controller():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    tool = subprocess.Popen([TOOL, "controleur", str(listener.getsockname()[1])], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    try:
        listener.settimeout(20)
        conn, _ = listener.accept()
        conn.settimeout(20)
        conn_id = 4711
        conn.sendall(encode_frame(SEND_ID, conn_id, struct.pack("<iiii", 0, conn_id, 0, 0)))
        received, stream = [], b""

        def wait_for(predicate):
            nonlocal stream
            while not predicate():
                data = conn.recv(65536)
                assert data, "connection closed early"
                stream += data
                frames, stream = split_frames(stream)
                received.extend(frames)

        wait_for(lambda: any(f[1] == HOST for f in received))
        host = next(f for f in received if f[1] == HOST)
        assert host[2] == conn_id and host[3].startswith(b"<?xml") and b"<Root" in host[3], host[:3]
        server_host = (b'<?xml version="1.0" encoding="UTF-8"?><Root><GenreProduit>PVW_MD</GenreProduit>'
                       b'<IdentifiantBase>b</IdentifiantBase><Host>controleur</Host></Root>')
        conn.sendall(encode_frame(HOST, conn_id, server_host))
        source, target = uuid.uuid4(), uuid.uuid4()
        message = intermediary(source, target, 41, 0x10, b"bonjour")
        conn.sendall(encode_frame(NETWORK, conn_id, network_head(conn_id, 0x10 | INTERMEDIARY_FLAG, message)))
        wait_for(lambda: any(f[1] == NETWORK for f in received) and any(f[1] == KEEP_ALIVE for f in received))
        answer = next(f for f in received if f[1] == NETWORK)
        head_id, flags, data = read_network(answer[3])
        back_source, back_target, exchange, inner, payload = read_intermediary(data)
        assert (head_id, back_source, back_target, exchange, inner, payload) == (conn_id, target, source, 42, 0x10, b"ruojnob"), \
            (head_id, back_source, back_target, exchange, inner, payload)
        assert flags == 0x10 | INTERMEDIARY_FLAG
        assert all(f[3] == b"" for f in received if f[1] == KEEP_ALIVE)
        out, err = tool.communicate(timeout=30)
    finally:
        if tool.poll() is None:
            tool.kill()
        listener.close()
    assert tool.returncode == 0, out + err
    lines = out.split("\n")
    assert "ident 0 4711" in lines, out
    assert any(l.startswith("host ") for l in lines), out
    assert "reseau 410 10 41 bonjour" in lines, out
    print("controller: %s" % " | ".join(l for l in lines if l))


capture()
controller()
print("ok")
