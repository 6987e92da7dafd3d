# Our console's TCP client, driven by a controller played here from the frame tables alone (struct and zlib), must send its identification (product, version, the system's PRETTY_NAME of os-release), act on no order before it accepted the server's identification, and leave a server of another product or of another version.
import re
import socket
import struct
import subprocess
import sys
import zlib

TOOL = sys.argv[1]
SIGNATURE = b"VllrWks"
VERSION = 5
HOST, NETWORK, SEND_ID = 6, 0x70003, 0x110002


def encode_frame(order, conn_id, params):
    kind = 3 if order == NETWORK else 1
    head = bytes([VERSION]) + SIGNATURE
    block = head + struct.pack("<BIiI", kind, order, conn_id, len(params)) + params
    body = zlib.compress(block) if kind == 1 else block
    return head + struct.pack("<Bi", kind, len(body)) + body


def split_frames(stream):
    frames = []
    while len(stream) >= 13:
        assert stream[0] == VERSION and stream[1:8] == SIGNATURE, stream[:8]
        kind, length = struct.unpack_from("<Bi", stream, 8)
        if len(stream) < 13 + length:
            break
        body, stream = stream[13:13 + length], stream[13 + length:]
        block = zlib.decompress(body) if kind == 1 else body
        _, order, conn_id, plen = struct.unpack_from("<BIiI", block, 8)
        frames.append((order, conn_id, block[21:21 + plen]))
    return frames, stream


def network(conn_id, data):
    return encode_frame(NETWORK, conn_id, struct.pack("<BBiIi", VERSION, 0, conn_id, 0x10, len(data)) + data)


def server_host(product, numbers):
    version = b"".join(b"<NumeroVersion>%d</NumeroVersion>" % n for n in numbers)
    return (b'<?xml version="1.0" encoding="UTF-8"?><Root><GenreProduit>' + product +
            b"</GenreProduit><GenreApplication>GAV_Controleur</GenreApplication>" + version +
            b"<PaysDistribution>FRANCE</PaysDistribution><Host>controleur</Host><IdentifiantBase>b</IdentifiantBase></Root>")


def pretty_name():
    try:
        with open("/etc/os-release") as f:
            for line in f:
                if line.startswith("PRETTY_NAME="):
                    return line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    return ""


def play(product, numbers):
    """One connection of the tool to a controller that announces product and version; the tool's lines and what it sent."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    tool = subprocess.Popen([TOOL, str(listener.getsockname()[1])], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        listener.settimeout(20)
        conn, _ = listener.accept()
        conn.settimeout(20)
        conn_id = 4711
        conn.sendall(encode_frame(SEND_ID, conn_id, struct.pack("<iiii", 0, conn_id, 0, 0)))
        # an order before any identification: never acted on
        conn.sendall(network(conn_id, b"avant"))
        received, stream = [], b""
        while not any(f[0] == HOST for f in received):
            data = conn.recv(65536)
            assert data, "connection closed before the identification"
            frames, stream = split_frames(stream + data)
            received.extend(frames)
        client_host = next(f for f in received if f[0] == HOST)
        conn.sendall(encode_frame(HOST, conn_id, server_host(product, numbers)))
        try:
            conn.sendall(network(conn_id, b"apres"))
            conn.sendall(network(conn_id, b"fin"))
        except OSError:
            pass  # a refused controller is left at once
        out, err = tool.communicate(timeout=30)
        conn.close()
    finally:
        if tool.poll() is None:
            tool.kill()
        listener.close()
    assert tool.returncode == 0, out + err
    return [l for l in out.split("\n") if l], client_host


lines, host = play(b"PVW_MD", (7, 1, 2, 9))
xml = host[2].decode("utf-8")
assert host[1] == 4711, host[:2]
assert "<GenreProduit>PVW_MD</GenreProduit>" in xml, xml
assert re.findall(r"<NumeroVersion>(\d+)</NumeroVersion>", xml) == ["7", "1", "2", "5"], xml
assert "<VersionWindows>%s</VersionWindows>" % pretty_name() in xml, xml
assert lines == ["ident 4711", "accepte 7.1.2.9", "ordre apres", "ordre fin", "desactive"], lines
print("accepted: %s" % " | ".join(lines))

# another product with the same version; then a version of another third number
for product, numbers, cause in ((b"PVW_OKT", (7, 1, 2, 5), 1), (b"PVW_MD", (7, 1, 3, 5), 4)):
    lines, _ = play(product, numbers)
    assert lines == ["ident 4711", "incompatible %d" % cause, "desactive"], lines
    print("refused: %s" % " | ".join(lines))
print("ok")
