# The DATA blocks of persisted tables we write must decode with Python's struct from the block table (8-byte header, markers 0x69547241 "ArTi" and 0x63456E41 "AnEc", records), their enciphered records must decipher with `openssl enc -d -aes-128-cbc` (standard AES-CBC, PKCS #7 padding), and blocks built here must read back through our reader.
import json
import struct
import subprocess
import sys

ARTI, ANEC = 0x69547241, 0x63456E41
tool = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def raw(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("short block")
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def u32(self):
        return struct.unpack("<I", self.raw(4))[0]

    def i32(self):
        return struct.unpack("<i", self.raw(4))[0]

    def string(self):
        return self.raw(self.i32()).decode("utf-8")

    def record(self):
        ident = self.u32()
        name = self.string()
        age, balance = struct.unpack("<id", self.raw(12))
        return [ident, name, age, balance]


def openssl(direction, data, key, iv):
    out = subprocess.run(["openssl", "enc", direction, "-aes-128-cbc", "-K", key, "-iv", iv],
                         input=data, capture_output=True, check=True)
    return out.stdout


def decode_block(data, key=None, iv=None):
    r = Reader(data)
    counter, count = r.u32(), r.i32()
    articles = []
    for _ in range(count):
        marker = r.u32()
        if marker == ANEC:
            articles.append(None)
            continue
        assert marker == ARTI, hex(marker)
        if key is None:
            articles.append(r.record())
        else:
            clear = openssl("-d", r.raw(r.i32()), key, iv)
            inner = Reader(clear)
            articles.append(inner.record())
            assert inner.pos == len(clear), "deciphered record longer than its fields"
    assert r.pos == len(data), "bytes after the last article"
    return counter, articles


def record_bytes(ident, name, age, balance):
    b = name.encode("utf-8")
    return struct.pack("<Ii", ident, len(b)) + b + struct.pack("<id", age, balance)


def run_reader(kind, blocks):
    p = subprocess.run([tool, "read", kind], input="".join(b.hex() + "\n" for b in blocks),
                       capture_output=True, text=True, timeout=60)
    answers = []
    for line in p.stdout.splitlines():
        if line.startswith("ok "):
            answers.append(json.loads(line[3:]))
        else:
            answers.append(line)
    return answers


out = subprocess.run([tool, "write"], capture_output=True, text=True, check=True, timeout=60).stdout
lines = dict(line.split(" ", 1) for line in out.splitlines())
key, iv = lines["KEY"], lines["IV"]
expected = [[1, "Dupont Jean", 40, 12.5], [3, "Zoé Ñandú", 27, -3.25], [4, "Martin", 31, 0.0]]

# --- ours, decoded here
clear = bytes.fromhex(lines["CLEAR"])
check(decode_block(clear) == (4, expected), f"clear block: {decode_block(clear)}")
enc = bytes.fromhex(lines["ENC"])
check(decode_block(enc, key, iv) == (4, expected), "enciphered block")
check(b"Dupont" not in enc and clear[:8] == enc[:8], "enciphered block: same header, no clear name")

# one "MA" command of an enciphered table: its stream block holds the identifier, then the enciphered record
ma = Reader(bytes.fromhex(lines["MA"]))
check(ma.string() == "CMD", "MA: block signature")
size = ma.i32()
check(size == len(ma.data) - ma.pos, "MA: block size")
check(ma.string() == "MA" and ma.string() == "ARTICLES" and ma.i32() == 0, "MA: tag, item, kind 0")
stream = Reader(ma.raw(ma.u32()))
check(stream.u32() == 1, "MA: identifier 1")
record = openssl("-d", stream.raw(stream.i32()), key, iv)
check(Reader(record).record() == [1, "Journalisé", 64, 2.0], f"MA: deciphered record {record!r}")
check("Journalisé".encode() not in ma.data, "MA: no clear record in the journal")

# --- theirs, read by our reader
recs = [(7, "Été", 12, 1.5), (9, "Ünal", -4, 1e300), (12, "", 0, -0.0)]
block = struct.pack("<Ii", 20, 3) + b"".join(struct.pack("<I", ARTI) + record_bytes(*r) for r in recs)
answer = run_reader("clear", [block])[0]
check(isinstance(answer, dict) and answer["compteur"] == 20 and answer["erreur"] == "", f"their clear block: {answer}")
check(isinstance(answer, dict) and [a[:3] for a in answer["articles"]] == [list(r[:3]) for r in recs], f"their articles: {answer}")

enc_block = struct.pack("<Ii", 9, 2)
for r in recs[:2]:
    c = openssl("-e", record_bytes(*r), key, iv)
    enc_block += struct.pack("<Ii", ARTI, len(c)) + c
answer = run_reader("enc", [enc_block])[0]
check(isinstance(answer, dict) and [a[1] for a in answer["articles"]] == ["Été", "Ünal"], f"their enciphered block: {answer}")

# an "AnEc" slot: the others are read, the error names the item, state 14
anec = struct.pack("<IiI", 5, 3, ARTI) + record_bytes(1, "A", 1, 0) + struct.pack("<II", ANEC, ARTI) + record_bytes(2, "B", 2, 0)
answer = run_reader("clear", [anec])[0]
check(isinstance(answer, dict) and len(answer["articles"]) == 2 and answer["etat14"]
      and "ARTICLES - Article non écrit" in answer["erreur"], f"AnEc slot: {answer}")

# malformed blocks end in an error and never in a crash
bad = [
    struct.pack("<IiI", 1, 1, 0x12345678),                       # no marker
    struct.pack("<IiI", 1, 1, ARTI) + struct.pack("<Ii", 1, 0x7FFFFFF0),   # name longer than the data
    struct.pack("<Ii", 1, 2) + struct.pack("<I", ARTI) + record_bytes(1, "A", 1, 0),  # count beyond the data
    struct.pack("<I", 1),                                        # short header
]
for i, answer in enumerate(run_reader("clear", bad)):
    check(not isinstance(answer, dict) or answer["erreur"] != "", f"malformed block {i}: {answer}")
bad_enc = [struct.pack("<IiIi", 1, 1, ARTI, 0x7FFFFFF0), struct.pack("<IiIi", 1, 1, ARTI, 5) + b"12345"]
for i, answer in enumerate(run_reader("enc", bad_enc)):
    check(not isinstance(answer, dict) or answer["erreur"] != "", f"malformed enciphered block {i}: {answer}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("data blocks: ok")
