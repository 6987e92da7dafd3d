# A reader of little-endian wire bytes for the peer checks: fixed-size values with struct, length-prefixed bytes and UTF-8 strings, GUIDs in the Windows byte layout; the interlocutor blocks; the channel layer (stream heads, kind-14 frames, AES-CBC ciphers). Also the relay that captures a local-socket session for the channel checks.
import os
import re
import socket
import struct
import threading
import uuid


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        assert self.pos + size <= len(self.data), "read past the end"
        (value,) = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return value

    def raw(self, n):
        assert 0 <= n and self.pos + n <= len(self.data), "read past the end"
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def bytes_(self):
        return self.raw(self.take("<i"))

    def string(self):
        return self.bytes_().decode("utf-8")

    def guid(self):
        return uuid.UUID(bytes_le=self.raw(16))

    def end(self):
        assert self.pos == len(self.data), "trailing bytes"


# --- the channel layer: stream heads, frames and their ciphers ---

STREAM_FORMAT = 0xA0
STREAM_LETTERS = b"VllrWks"
FRAME_MARKER = uuid.UUID("7ADC2E09-730C-4963-8A5E-92A1C1D75FB8")
REQUEST_MARKER = uuid.UUID("1776CAEA-EAFE-41E1-B08C-067413C03608")
CONNECTION_FLAG = 0x100


def split_stream(data, multiplier):
    """The messages of a byte stream, each behind its 16-byte head; the bytes left over."""
    messages, pos = [], 0
    while len(data) - pos >= 16:
        assert data[pos] == STREAM_FORMAT and data[pos + 1:pos + 8] == STREAM_LETTERS, "bad head"
        (value,) = struct.unpack_from("<q", data, pos + 8)
        length, rest = divmod(value, multiplier)
        assert rest == 0 and 0 <= length < 2 ** 31, "bad length"
        if len(data) - pos - 16 < length:
            break
        messages.append(data[pos + 16:pos + 16 + length])
        pos += 16 + length
    return messages, data[pos:]


class Aes:
    """AES-CBC with PKCS#7 padding."""

    def __init__(self, key, iv=bytes(16)):
        from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
        self.cipher = Cipher(algorithms.AES(key), modes.CBC(iv))

    def encrypt(self, clear):
        from cryptography.hazmat.primitives import padding
        p = padding.PKCS7(128).padder()
        e = self.cipher.encryptor()
        return e.update(p.update(clear) + p.finalize()) + e.finalize()

    def decrypt(self, data):
        from cryptography.hazmat.primitives import padding
        d = self.cipher.decryptor()
        u = padding.PKCS7(128).unpadder()
        return u.update(d.update(data) + d.finalize()) + u.finalize()


def connection_cipher(key16):
    return Aes(key16)


def session_cipher(agreed):
    """AES-256-CBC: key and IV are bytes 0-31 and 32-47 of the SHA-384 digest of the agreed bytes."""
    import hashlib
    digest = hashlib.sha384(agreed).digest()
    return Aes(digest[:32], digest[32:48])


def decode_frame14(frame, connection, session):
    """(flags, exchange, payload, source, target) of a kind-14 frame; session may be None."""
    r = Reader(frame)
    assert r.take("<i") == 14, "frame kind"
    flags, exchange, length = r.take("<I"), r.take("<i"), r.take("<i")
    body = r.raw(length)
    r.end()
    cipher = connection if flags & CONNECTION_FLAG else session
    assert cipher is not None, "no session key for flags %#x" % flags
    clear = cipher.decrypt(body)
    assert len(clear) >= 32, "body without identifiers"
    return (flags, exchange, clear[:-32], uuid.UUID(bytes_le=clear[-32:-16]), uuid.UUID(bytes_le=clear[-16:]))


def decode_request(data):
    """(service, method, parameters, annex data) of a request block."""
    r = Reader(data)
    service, method, p, a = r.guid(), r.take("<i"), r.take("<i"), r.take("<i")
    assert len(data) == 28 + p + a
    params, annex = r.raw(p), r.raw(a)
    r.end()
    return service, method, params, annex


def decode_response(data):
    """(status, payload) of a response block."""
    r = Reader(data)
    status, length = r.take("<B"), r.take("<i")
    payload = r.raw(length)
    r.end()
    return status, payload


def decode_declaration(data):
    """(declarant, entries) of a route declaration."""
    r = Reader(data)
    assert r.take("<i") == 2, "version"
    declarant, count = r.guid(), r.take("<i")
    entries = []
    for _ in range(count):
        ident, target, origin, decl = r.guid(), r.guid(), r.guid(), r.guid()
        functions = r.take("<i")
        reserved = r.raw(r.take("<i"))
        isolation = r.guid()
        steps = []
        for _ in range(r.take("<i")):
            name = r.string()
            is_endpoint = r.take("<?")
            steps.append((name, is_endpoint, r.guid() if is_endpoint else None))
        entries.append(dict(id=ident, target=target, origin=origin, declarant=decl, functions=functions,
                            reserved=reserved, isolation=isolation, steps=steps))
    r.end()
    return declarant, entries


def shared_constants(sources):
    """The connection key and the stream head's multiplier, as both ends are built with them."""
    with open(os.path.join(sources, "security", "ConstantesSecurite.h"), encoding="utf-8") as f:
        block = re.search(r"CleConnexionDefaut\s*=\s*\{([^}]*)\}", f.read()).group(1)
    key = bytes(int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]{2})", block))
    assert len(key) == 16
    with open(os.path.join(sources, "network", "ConstantesReseau.h"), encoding="utf-8") as f:
        multiplier = int(re.search(r"MultiplicateurLongueurMessage\s*=\s*(0x[0-9A-Fa-f]+)", f.read()).group(1), 16)
    return key, multiplier


def relay(listener, server_path, captured):
    """Passes the first connection through to the server, keeping each direction's bytes in
    captured["up"] (client to server) and captured["down"]."""
    client, _ = listener.accept()
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.connect(server_path)

    def pump(src, dst, key):
        while True:
            data = src.recv(65536)
            if not data:
                break
            captured[key] += data
            dst.sendall(data)
        try:
            dst.shutdown(socket.SHUT_WR)
        except OSError:
            pass

    threads = [threading.Thread(target=pump, args=(client, server, "up")),
               threading.Thread(target=pump, args=(server, client, "down"))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    client.close()
    server.close()
