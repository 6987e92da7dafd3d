# Our binary encoding must decode with Python's struct, UTF-8 codec and uuid.UUID(bytes_le=...), and bytes Python encodes the same way must read back in our reader.
import os
import struct
import subprocess
import sys
import tempfile
import uuid

from wire_reader import Reader

TOOL = sys.argv[1]
GUID = uuid.UUID("00112233-4455-6677-8899-aabbccddeeff")
TEXT = "Élève — 漢字 🎓"


def encode_string(s):
    b = s.encode("utf-8")
    return struct.pack("<i", len(b)) + b


def expected_bytes():
    # the reference sequence, encoded by hand from the wire format
    out = b""
    out += struct.pack("<?bBhHiIqQfdd", True, -5, 200, -1234, 54321, -123456789, 4000000000,
                       -1234567890123, 18000000000000000000, 1.5, -2.25, 45000.75)
    out += struct.pack("<H", ord("é"))
    out += encode_string("") + encode_string("é") + encode_string(TEXT)
    out += GUID.bytes_le
    out += struct.pack("<i", 3) + b"\x00\xff\x10"
    out += struct.pack("<4i", 3, 1, -2, 3)
    out += struct.pack("<i", 2)                                            # enumeration by ordinal
    out += encode_string("coVert")                                         # ... and by name
    out += bytes([0b00001000, 0b00000100])                                 # set {3, 10}, raw
    out += struct.pack("<i", 2) + encode_string("t3") + encode_string("t10")  # ... and by name
    out += encode_string("EEXCEPTIONSERIALISABLEAVECTITRE") + encode_string("message") + encode_string("titre")
    out += encode_string("TERREUR") + struct.pack("<i", 2)
    out += encode_string("TERREUR") + struct.pack("<i", 0) + encode_string("A")
    out += encode_string("TERREURANNULATION") + struct.pack("<i", 0) + encode_string("B")
    out += encode_string("R")
    out += encode_string("NIL")
    out += struct.pack("<I", 6) + b"stream"
    return out


def decode_ours(data):
    r = Reader(data)
    values = [r.take("<?"), r.take("<b"), r.take("<B"), r.take("<h"), r.take("<H"), r.take("<i"),
              r.take("<I"), r.take("<q"), r.take("<Q"), r.take("<f"), r.take("<d"), r.take("<d")]
    assert values == [True, -5, 200, -1234, 54321, -123456789, 4000000000, -1234567890123,
                      18000000000000000000, 1.5, -2.25, 45000.75], values
    assert chr(r.take("<H")) == "é"
    assert [r.string(), r.string(), r.string()] == ["", "é", TEXT]
    assert uuid.UUID(bytes_le=r.raw(16)) == GUID
    assert r.bytes_() == b"\x00\xff\x10"
    count = r.take("<i")
    assert [r.take("<i") for _ in range(count)] == [1, -2, 3]
    assert r.take("<i") == 2 and r.string() == "coVert"
    assert r.raw(2) == b"\x08\x04"
    assert r.take("<i") == 2 and [r.string(), r.string()] == ["t3", "t10"]
    assert [r.string(), r.string(), r.string()] == ["EEXCEPTIONSERIALISABLEAVECTITRE", "message", "titre"]

    def result():
        cls = r.string()
        subs = [result() for _ in range(r.take("<i"))]
        return (cls, r.string(), subs)

    assert result() == ("TERREUR", "R", [("TERREUR", "A", []), ("TERREURANNULATION", "B", [])])
    assert r.string() == "NIL"
    assert r.raw(r.take("<I")) == b"stream"
    assert r.pos == len(data), "trailing bytes"


def main():
    with tempfile.TemporaryDirectory() as d:
        ours = os.path.join(d, "ours.bin")
        subprocess.run([TOOL, "write", ours], check=True)
        with open(ours, "rb") as f:
            data = f.read()
        decode_ours(data)
        theirs = expected_bytes()
        assert data == theirs, "byte-for-byte difference at %d" % next(
            i for i in range(min(len(data), len(theirs)) + 1) if data[i:i + 1] != theirs[i:i + 1])
        peer = os.path.join(d, "peer.bin")
        with open(peer, "wb") as f:
            f.write(theirs)
        subprocess.run([TOOL, "read", peer], check=True)
        # a truncated copy must be refused, not crash
        with open(peer, "wb") as f:
            f.write(theirs[:-3])
        rc = subprocess.run([TOOL, "read", peer]).returncode
        assert rc == 1, "truncated data accepted (exit %d)" % rc
    print("serialisation peer: ok")


main()
