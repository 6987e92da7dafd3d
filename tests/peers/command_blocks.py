# The "MP" and "NO" command blocks we write must decode with a decoder written here with Python's struct from the block tables ("CMD", Int32 size, tag, content), and blocks built here must be read back by our reader (or refused when malformed).
import json
import struct
import subprocess
import sys
import uuid

TOOL = sys.argv[1]
SERVICE = uuid.UUID("00112233-4455-6677-8899-AABBCCDDEEFF")
DEST1 = uuid.UUID("9610F1A5-4631-47BF-9BE7-4295802E5F43")
DEST2 = uuid.UUID("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0")


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def raw(self, n):
        assert 0 <= n <= len(self.data) - self.pos, (n, self.pos, len(self.data))
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def i32(self):
        return struct.unpack("<i", self.raw(4))[0]

    def u32(self):
        return struct.unpack("<I", self.raw(4))[0]

    def string(self):
        return self.raw(self.i32()).decode("utf-8")

    def guid(self):
        return uuid.UUID(bytes_le=self.raw(16))

    def done(self):
        return self.pos == len(self.data)


# A parameter object in the elements format: its class name, then its value alone.
PARAM_READERS = {
    "TPARAMETREINTEGER": Reader.i32,
    "TPARAMETRECARDINAL": Reader.u32,
    "TPARAMETREBOOLEEN": lambda r: struct.unpack("<?", r.raw(1))[0],
}


def decode_flow(data):
    r, commands = Reader(data), []
    while not r.done():
        assert r.string() == "CMD"
        size = r.i32()
        body = Reader(r.raw(size))
        tag = body.string()
        c = {"tag": tag, "cible": body.string()}
        if tag == "MP":
            c["nom"], c["numero"] = body.string(), body.i32()
            n = body.i32()
            names = [body.string() for _ in range(n)]
            c["parametres"] = {}
            for name in names:
                cls = body.string()
                c["parametres"][name] = PARAM_READERS[cls](body)
        elif tag == "NO":
            c["service"], c["indice"] = body.guid(), body.i32()
            c["parametres"] = body.raw(body.i32())
            c["annexes"] = body.raw(body.i32())
            c["autorisations"] = body.u32()
            c["destinataires"] = [body.guid() for _ in range(body.i32())]
            c["appel"] = body.i32()
        else:
            raise AssertionError("tag " + tag)
        assert body.done(), "block longer than its content"
        commands.append(c)
    return commands


def s(text):
    b = text.encode("utf-8")
    return struct.pack("<i", len(b)) + b


def block(content):
    return s("CMD") + struct.pack("<i", len(content)) + content


PARAM_FORMATS = {"TPARAMETREINTEGER": "<i", "TPARAMETRECARDINAL": "<I", "TPARAMETREBOOLEEN": "<?"}


def mp(target, name, number, params):
    out = s("MP") + s(target) + s(name) + struct.pack("<ii", number, len(params))
    for pname, _, _ in params:
        out += s(pname)
    for _, cls, value in params:
        out += s(cls) + struct.pack(PARAM_FORMATS[cls], value)
    return out


def no(target, service, index, params, annex, flags, recipients, call):
    out = s("NO") + s(target) + service.bytes_le + struct.pack("<i", index)
    out += struct.pack("<i", len(params)) + params + struct.pack("<i", len(annex)) + annex
    out += struct.pack("<Ii", flags, len(recipients)) + b"".join(u.bytes_le for u in recipients)
    return out + struct.pack("<i", call)


def braced(u):
    return "{" + str(u).upper() + "}"


def check_ours():
    run = subprocess.run([TOOL, "write"], capture_output=True, text=True, check=True)
    flows = {k: bytes.fromhex(v) for k, v in (line.split(" ") for line in run.stdout.splitlines())}
    (mp0,) = decode_flow(flows["MP0"])
    assert mp0 == {"tag": "MP", "cible": "PARAMS", "nom": "TParametresMotDePasse", "numero": 4, "parametres": {}}, mp0
    (mp2,) = decode_flow(flows["MP2"])
    assert mp2["numero"] == 1 and mp2["parametres"] == {"ATailleMinMotDePasse": 12, "AActif": True, "ADuree": 4000000000}, mp2
    (n,) = decode_flow(flows["NO"])
    assert n == {"tag": "NO", "cible": "NOTIFS", "service": SERVICE, "indice": 5, "parametres": b"PAR", "annexes": b"AN",
                 "autorisations": 0x10, "destinataires": [DEST1, DEST2], "appel": 7}, n
    assert [c["tag"] for c in decode_flow(flows["FLOW"])] == ["MP", "MP", "NO"]


def check_theirs():
    good = [
        block(mp("PARAMS", "TParametresMotDePasse", 0, [])),
        block(mp("PARAMS", "G", 3, [("ATaille", "TPARAMETREINTEGER", -7), ("AActif", "TPARAMETREBOOLEEN", False),
                                    ("ADuree", "TPARAMETRECARDINAL", 0xFFFFFFFF)])),
        block(no("NOTIFS", SERVICE, 4, b"\x01\x02", b"", 0x100000, [DEST2], 9)),
        block(mp("PARAMS", "A", 1, [])) + block(no("NOTIFS", SERVICE, -1, b"", b"xyz", 0x10, [], 0)),
    ]
    body_no = no("NOTIFS", SERVICE, 4, b"", b"", 0x10, [], 0)
    bad = [
        block(mp("AILLEURS", "G", 0, [])),                                                     # unknown item
        block(s("ZZ") + s("PARAMS")),                                                          # unknown tag
        block(s("MP") + s("PARAMS") + s("G") + struct.pack("<ii", 0, 0x10000000)),             # count beyond the data
        block(s("NO") + s("NOTIFS") + SERVICE.bytes_le + struct.pack("<ii", 4, 0x7FFFFFF0)),   # parameters beyond the data
        block(s("NO") + s("NOTIFS") + SERVICE.bytes_le + struct.pack("<iii", 4, 0, -1)),       # negative annex length
        block(body_no)[:-2],                                                                   # cut short
        s("CMD") + struct.pack("<i", len(body_no) + 4) + body_no + b"\0\0\0\0",                # size says more than read
    ]
    lines = "".join(b.hex() + "\n" for b in good + bad)
    run = subprocess.run([TOOL, "read"], input=lines, capture_output=True, text=True, check=True)
    answers = run.stdout.splitlines()
    assert len(answers) == len(good) + len(bad), answers
    for data, answer in zip(good, answers):
        assert answer.startswith("ok "), answer
        ours = json.loads(answer[3:])
        mine = decode_flow(data)
        assert len(ours) == len(mine), (ours, mine)
        for o, m in zip(ours, mine):
            assert o["tag"] == m["tag"] and o["cible"] == m["cible"], (o, m)
            if m["tag"] == "MP":
                assert o["nom"] == m["nom"] and o["numero"] == m["numero"] and o["parametres"] == m["parametres"], (o, m)
            else:
                assert o["service"] == braced(m["service"]) and o["indice"] == m["indice"], (o, m)
                assert bytes.fromhex(o["parametres"]) == m["parametres"] and bytes.fromhex(o["annexes"]) == m["annexes"]
                assert o["autorisations"] == m["autorisations"] and o["appel"] == m["appel"], (o, m)
                assert o["destinataires"] == [braced(u) for u in m["destinataires"]], (o, m)
    for data, answer in zip(bad, answers[len(good):]):
        assert answer.startswith("erreur "), (data.hex(), answer)


check_ours()
check_theirs()
print("ok")
