# The request, response, session-key, closing and declaration blocks of interlocutors must match a decoder written here from the block tables with Python's struct and uuid.UUID(bytes_le=...), and blocks built here must read back (or be refused) the same way in our reader.
import json
import re
import struct
import subprocess
import sys
import uuid

from wire_reader import Reader, decode_declaration, decode_request, decode_response

TOOL = sys.argv[1]
NEIGHBOUR = uuid.UUID("9610F1A5-4631-47BF-9BE7-4295802E5F43")
SERVICE = uuid.UUID("00112233-4455-6677-8899-AABBCCDDEEFF")
RELAY = uuid.UUID("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0")
BAD_REQUEST = "La requête a un format incorrect."
BAD_RESPONSE = "La réponse a un format incorrect."
BAD_ROUTES = "Les informations de routage ont un format incorrect"


def braced(u):
    return "{" + str(u).upper() + "}"


def parse_braced(text):
    return uuid.UUID(text.strip("{}"))


def decode_key(data):
    r = Reader(data)
    target, length = r.guid(), r.take("<i")
    key = r.raw(length)
    r.end()
    return target, key


def encode_declaration(declarant, entries, version=2):
    out = struct.pack("<i", version) + declarant.bytes_le + struct.pack("<i", len(entries))
    for e in entries:
        out += e["id"].bytes_le + e["target"].bytes_le + e["origin"].bytes_le + e["declarant"].bytes_le
        out += struct.pack("<i", e["functions"]) + struct.pack("<i", len(e["reserved"])) + e["reserved"]
        out += e["isolation"].bytes_le + struct.pack("<i", len(e["steps"]))
        for name, is_endpoint, ident in e["steps"]:
            b = name.encode("utf-8")
            out += struct.pack("<i", len(b)) + b + struct.pack("<?", is_endpoint)
            if is_endpoint:
                out += ident.bytes_le
    return out


def check_ours():
    run = subprocess.run([TOOL, "write"], capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    _, own_text, target_text = lines[0].split()
    own, target = parse_braced(own_text), parse_braced(target_text)
    blocks = {}
    for line in lines[1:]:
        kind, source, dest, exchange, flags, hexdata = line.split(" ")
        blocks[kind] = (parse_braced(source), parse_braced(dest), int(exchange), int(flags), bytes.fromhex(hexdata))
    assert sorted(blocks) == ["closing", "declaration", "key", "request", "response"], sorted(blocks)

    source, dest, exchange, flags, data = blocks["request"]
    assert (source, dest, exchange, flags) == (own, target, 9, 0x4)
    assert decode_request(data) == (SERVICE, 5, b"PAR", b"AN")
    assert data[:16] == SERVICE.bytes_le and data[16:28] == struct.pack("<iii", 5, 3, 2)

    source, dest, exchange, flags, data = blocks["response"]
    assert (source, dest, exchange, flags) == (own, target, 9, 0x8)
    status, payload = decode_response(data)
    assert status == 1
    p = Reader(payload)   # a serialised exception: its class name, then its message
    assert (p.string(), p.string()) == ("EROUTAGEIMPOSSIBLE", "Élève")
    p.end()

    source, dest, exchange, flags, data = blocks["key"]
    assert (source, dest, exchange, flags) == (own, target, 0, 0x200000)
    assert decode_key(data) == (RELAY, b"\x00\x01\xfe\xff")

    source, dest, exchange, flags, data = blocks["closing"]
    assert (source, dest, exchange, flags) == (own, target, 0, 0x400000)
    assert len(data) == 16 and uuid.UUID(bytes_le=data) == RELAY

    source, dest, exchange, flags, data = blocks["declaration"]
    assert (source, dest, exchange, flags) == (own, NEIGHBOUR, 0, 0x101)
    declarant, entries = decode_declaration(data)
    assert declarant == own
    by_id = {e["id"]: e for e in entries}
    assert sorted(by_id) == sorted([own, target])
    mine, other = by_id[own], by_id[target]
    assert (mine["target"], mine["origin"], mine["declarant"], mine["functions"]) == (own, own, uuid.UUID(int=0), 128)
    assert (other["target"], other["origin"], other["functions"]) == (target, target, 32)
    assert mine["reserved"] == b"" and mine["isolation"] == uuid.UUID(int=0)
    description = '{"type":"endpoint","id":"%s","attributes":"0x00000080"}' % braced(own)
    assert mine["steps"] == [(description, True, own), ('{"type":"channel","name":"peer"}', False, None)], mine["steps"]
    assert re.fullmatch(r'\{"type":"endpoint","id":"\{[0-9A-F-]{36}\}","attributes":"0x[0-9A-F]{8}"\}', mine["steps"][0][0])
    assert encode_declaration(declarant, entries) == data, "re-encoding differs"


def check_theirs():
    steps = [("é", True, RELAY), ("canal", False, None)]
    entry = dict(id=RELAY, target=SERVICE, origin=RELAY, declarant=SERVICE, functions=-2,
                 reserved=b"", isolation=NEIGHBOUR, steps=steps)
    declaration = encode_declaration(SERVICE, [entry])
    cases = [
        ("request", SERVICE.bytes_le + struct.pack("<iii", -1, 2, 1) + b"\x01\x02\x03",
         "ok %s -1 0102 03" % braced(SERVICE)),
        ("request", SERVICE.bytes_le + struct.pack("<iii", 3, 0, 0), "ok %s 3  " % braced(SERVICE)),
        ("request", bytes(27), "erreur " + BAD_REQUEST),
        ("request", SERVICE.bytes_le + struct.pack("<iii", 3, 1, 0), "erreur " + BAD_REQUEST),
        ("request", SERVICE.bytes_le + struct.pack("<iii", 3, -1, 1) + b"x", "erreur " + BAD_REQUEST),
        ("response", struct.pack("<Bi", 0, 0), "ok 0 "),
        ("response", struct.pack("<Bi", 1, 2) + b"\xab\xcd", "ok 1 abcd"),
        ("response", bytes(4), "erreur " + BAD_RESPONSE),
        ("response", struct.pack("<Bi", 0, 3) + b"ab", "erreur " + BAD_RESPONSE),
        ("key", RELAY.bytes_le + struct.pack("<i", 2) + b"\x10\x20", "ok %s 1020" % braced(RELAY)),
        ("key", RELAY.bytes_le + struct.pack("<i", 3) + b"\x10\x20", "erreur " + BAD_RESPONSE),
        ("closing", RELAY.bytes_le, "ok " + braced(RELAY)),
        ("closing", RELAY.bytes_le + b"\x00", "erreur " + BAD_RESPONSE),
        ("declaration", declaration, "ok " + json.dumps(
            [braced(SERVICE), [[braced(RELAY), braced(SERVICE), braced(RELAY), braced(SERVICE), -2, braced(NEIGHBOUR),
                                [["é", True, braced(RELAY)], ["canal", False, braced(uuid.UUID(int=0))]]]]],
            separators=(",", ":"), ensure_ascii=False)),
        ("declaration", encode_declaration(SERVICE, [], version=1), "erreur " + BAD_ROUTES),
        ("declaration", declaration[:20] + struct.pack("<i", 1000) + declaration[24:], "erreur " + BAD_ROUTES),
        ("declaration", declaration[:-20], "erreur " + BAD_ROUTES),
        ("declaration", encode_declaration(SERVICE, [dict(entry, reserved=b"ignored")])[:-1], "erreur " + BAD_ROUTES),
    ]
    requests = "".join("%s %s\n" % (kind, data.hex()) for kind, data, _ in cases)
    run = subprocess.run([TOOL, "read"], input=requests, capture_output=True, text=True, check=True)
    lines = run.stdout.split("\n")[:-1]
    assert len(lines) == len(cases), (len(lines), len(cases))
    failures = 0
    for (kind, data, expected), got in zip(cases, lines):
        if got != expected:
            print("%s %s: expected %r, got %r" % (kind, data.hex(), expected, got))
            failures += 1
    # a reserved block is read and ignored
    run = subprocess.run([TOOL, "read"], input="declaration %s\n" % encode_declaration(
        SERVICE, [dict(entry, reserved=b"ignored")]).hex(), capture_output=True, text=True, check=True)
    assert run.stdout.startswith("ok "), run.stdout
    assert failures == 0, "%d differences" % failures


check_ours()
check_theirs()
print("interlocutor blocks peer: ok")
