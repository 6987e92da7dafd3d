# The user-base stream a server sends at connection, decoded with Python's struct, uuid and
# datetime from the layout tables alone: the file header (signature 341, version 8.0.12.0), the
# DATA blocks of the small tables (item header, article marker, fields in stored order, GUIDs in
# the Windows byte order), the users' articles as enciphered blocks (AES-CBC: a whole number of
# 16-byte blocks), then the servers' running-state sections after the count controls.
import datetime
import json
import os
import struct
import subprocess
import sys
import tempfile
import uuid

tool = sys.argv[1]
failures = []
ARTICLE = 0x69547241


def check(condition, message):
    if not condition:
        failures.append(message)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def raw(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError(f"short data at {self.pos}")
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def i32(self):
        return struct.unpack("<i", self.raw(4))[0]

    def u32(self):
        return struct.unpack("<I", self.raw(4))[0]

    def u16(self):
        return struct.unpack("<H", self.raw(2))[0]

    def u8(self):
        return self.raw(1)[0]

    def double(self):
        return struct.unpack("<d", self.raw(8))[0]

    def string(self):
        return self.raw(self.i32()).decode("utf-8")

    def guid(self):
        return uuid.UUID(bytes_le=self.raw(16))

    def left(self):
        return len(self.data) - self.pos


def publication(r):
    p = {"ip": r.string(), "port": r.u16(), "ipAdmin": r.string(), "portAdmin": r.u16(), "chiffre": r.u8(),
         "racine": r.string()}
    p["locales"] = [r.string() for _ in range(r.i32())]
    p["machine"], p["publique"], p["portPublic"] = r.string(), r.string(), r.u16()
    p["date"] = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=r.double())
    return p


RECORDS = {
    "VILLEBU": lambda r: {"ident": r.u32(), "nom": r.string()},
    "PAYSBU": lambda r: {"ident": r.u32(), "code": r.string(), "nom": r.string(), "nationalite": r.string()},
    "FAMILLEBU": lambda r: {"ident": r.u32(), "guid": r.guid(), "nom": r.string(), "genres": r.u8()},
    "ServeurDonnees": lambda r: {"ident": r.u32(), "guid": r.string(), "systeme": r.string(), "publie": r.string(),
                                 "fichier": r.string(), "reserve": [r.i32() for _ in range(20)],
                                 "publication": publication(r)},
    "Utilisateur": lambda r: {"bloc": r.raw(r.i32())},
}


def decode(data):
    r = Reader(data)
    f = {"items": {}}
    f["signature"], _, _ = struct.unpack("<HBB", r.raw(4))
    f["product"], _, _ = r.i32(), r.i32(), r.i32()
    f["numbers"] = [r.u32() for _ in range(r.i32())]
    r.raw(48 + 16)              # base header, marker
    r.raw(r.i32())              # key block
    check(r.string() == "PARAM", "PARAM")
    r.raw(r.i32())
    while r.left() >= 8 and r.data[r.pos:r.pos + 8] == struct.pack("<i", 4) + b"DATA":
        r.raw(8)
        name, _cls, size = r.string(), r.string(), r.i32()
        end = r.pos + size
        if name in RECORDS:
            _counter, count = r.u32(), r.i32()
            articles = []
            for _ in range(count):
                check(r.u32() == ARTICLE, f"{name}: article marker")
                articles.append(RECORDS[name](r))
            check(r.pos == end, f"DATA {name}: content ends at {r.pos - end:+d}")
            f["items"][name] = articles
        r.pos = end
    f["etats"] = []
    for _ in range(2):
        check(r.u32() == 0x01020304, "count control marker")
        entries = [(r.u32(), r.u8(), r.guid()) for _ in range(r.i32())]
        f["etats"].append(entries)
    check(r.left() == 0, f"{r.left()} bytes after the server states")
    return f


with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "flux.profils")
    out = subprocess.run([tool, "ecrire", path], check=True, capture_output=True, text=True, timeout=60).stdout
    expected = json.loads(out)
    f = decode(open(path, "rb").read())
    check(f["signature"] == 341, f"signature {f['signature']}")
    check(f["numbers"] == [8, 0, 12, 0], f"version {f['numbers']}")
    check(f["product"] == 4, f"writer product {f['product']}")
    check([v["nom"] for v in f["items"]["VILLEBU"]] == [expected["ville"]], f"VILLEBU {f['items']['VILLEBU']}")
    (pays,) = f["items"]["PAYSBU"]
    check([pays["code"], pays["nom"], pays["nationalite"]] == expected["pays"], f"PAYSBU {pays}")
    (famille,) = f["items"]["FAMILLEBU"]
    guid, nom, genres = expected["famille"]
    check(famille["guid"] == uuid.UUID(guid) and famille["nom"] == nom and famille["genres"] == genres,
          f"FAMILLEBU {famille}")
    servers = f["items"]["ServeurDonnees"]
    check(len(servers) == 2, f"servers {servers}")
    for got, want in zip(servers, expected["serveurs"]):
        check(got["ident"] == want["ident"] and got["guid"] == want["guid"] and got["systeme"] == want["nom"]
              and got["fichier"] == want["fichier"], f"server {got} / {want}")
        check(got["publication"]["port"] == want["port"] and got["publication"]["locales"] == ["10.0.0.1", "::1"],
              f"publication {got['publication']}")
        check(got["publication"]["date"] == datetime.datetime(2023, 3, 15, 6, 0), f"date {got['publication']['date']}")
        check(got["reserve"] == [0] * 20, "reserved blocks")
    (user,) = f["items"]["Utilisateur"]
    check(len(user["bloc"]) > 0 and len(user["bloc"]) % 16 == 0 and b"durand" not in user["bloc"],
          f"user block of {len(user['bloc'])} bytes")
    data_servers, secondary = f["etats"]
    check(secondary == [], f"secondary states {secondary}")
    check([(i, e, str(g).upper()) for i, e, g in data_servers]
          == [(s["ident"], s["etat"], s["utilisePar"].strip("{}")) for s in expected["serveurs"]],
          f"states {data_servers}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
