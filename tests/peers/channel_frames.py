# The frames that our console and our test server exchange over a local socket, captured by a relay written here, must decode with a reader written from the frame tables: stream heads with struct, kind-14 frames, AES-CBC with python3-cryptography (connection key; session key from hashlib's SHA-384), and the interlocutor blocks.
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import uuid

from wire_reader import (CONNECTION_FLAG, relay, shared_constants, connection_cipher, decode_declaration, decode_frame14, decode_request,
                         decode_response, session_cipher, split_stream)

TOOL, SERVER, SOURCES = sys.argv[1:4]
NEIGHBOUR = uuid.UUID("9610F1A5-4631-47BF-9BE7-4295802E5F43")
SAMPLE_SERVICE = uuid.UUID("A4C1E9D3-7B52-4F08-9E6A-3D0F8B2C5E71")
DECLARATION, REQUEST, RESPONSE, KEY = 0x1, 0x4, 0x8, 0x200000
AGREED = b"cle convenue \x00\xff"






def main():
    key, multiplier = shared_constants(SOURCES)
    connection = connection_cipher(key)
    captured = {"up": b"", "down": b""}
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o700)
        server = subprocess.Popen([SERVER, folder, "serveur"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            assert server.stdout.readline().strip() == b"pret", "server not ready"
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(os.path.join(folder, "console"))
            listener.listen(1)
            t = threading.Thread(target=relay, args=(listener, os.path.join(folder, "serveur"), captured))
            t.start()
            run = subprocess.run([TOOL, folder, "console", AGREED.hex()], capture_output=True, text=True, timeout=60)
            t.join(30)
            listener.close()
        finally:
            server.stdin.close()
            server.wait(30)
    words = run.stdout.split()
    assert words[:1] == ["ok"], run.stdout + run.stderr
    console_id, server_id = uuid.UUID(words[1].strip("{}")), uuid.UUID(words[2].strip("{}"))
    assert words[3:] == ["42", "15"], words

    session = session_cipher(AGREED)
    frames = {}
    for direction in ("up", "down"):
        messages, rest = split_stream(captured[direction], multiplier)
        assert rest == b"", "%s: %d bytes left over" % (direction, len(rest))
        # a frame without the connection flag only ever follows the key's installation
        frames[direction] = [decode_frame14(m, connection, session) for m in messages]
    up, down = frames["up"], frames["down"]

    # each side first declares itself to its neighbour
    for side, own in (("up", console_id), ("down", server_id)):
        flags, exchange, payload, source, target = frames[side][0]
        assert (flags, exchange, source, target) == (DECLARATION | CONNECTION_FLAG, 0, own, NEIGHBOUR), frames[side][0]
        declarant, entries = decode_declaration(payload)
        assert declarant == own and own in [e["id"] for e in entries]

    calls = {}
    for flags, exchange, payload, source, target in up:
        if flags & REQUEST:
            service, method, params, _ = decode_request(payload)
            if service == SAMPLE_SERVICE:
                calls[method] = (flags, exchange, params)
    answers = {exchange: (flags, payload) for flags, exchange, payload, _, _ in down if flags & RESPONSE}
    # Doubler (method 3) under the connection cipher, Tripler (method 4) under the session key,
    # Authentifier (method 8) carrying the agreed bytes
    doubler, tripler, authentifier = calls[3], calls[4], calls[8]
    assert doubler[0] & CONNECTION_FLAG and doubler[2] == struct.pack("<i", 21), doubler
    assert not tripler[0] & CONNECTION_FLAG and tripler[2] == struct.pack("<i", 5), tripler
    assert AGREED in authentifier[2]
    for call, result in ((doubler, 42), (tripler, 15)):
        flags, payload = answers[call[1]]
        assert flags & CONNECTION_FLAG == call[0] & CONNECTION_FLAG, hex(flags)
        status, value = decode_response(payload)
        assert status == 0 and struct.pack("<i", result) in value, (status, value)
    assert any(not f[0] & CONNECTION_FLAG for f in down), "no session-enciphered answer"
    print("channel frames peer: ok (%d frames up, %d down)" % (len(up), len(down)))


main()
