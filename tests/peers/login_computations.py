# The login exchange's digests and key texts must match Python's hashlib and openssl dgst, its
# normalisation Python's unicodedata, the search replies' check Python's zlib.crc32, and our
# LANGIDs Python's locale.windows_locale.
import hashlib
import locale
import random
import struct
import subprocess
import sys
import unicodedata
import zlib

TOOL = sys.argv[1]
CASSE, ACCENTS = 1 << 2, 1 << 4
failures = []


def hx(s):
    return s.encode("utf-8").hex()


def ask(lines):
    out = subprocess.run([TOOL], input="".join("\t".join(l) + "\n" for l in lines), capture_output=True,
                         text=True, encoding="utf-8", check=True).stdout
    return out.splitlines()


def check(label, got, expected):
    if got != expected:
        failures.append(f"{label}: got {got!r}, expected {expected!r}")


def openssl_sha256(data):
    out = subprocess.run(["openssl", "dgst", "-sha256", "-r"], input=data, capture_output=True, check=True).stdout
    return out.split()[0].decode().upper()


def prepare(text, mode):
    if not mode & (CASSE | ACCENTS):
        return text
    text = text.replace("\u0131", "i").replace("\u0130", "I")
    text = unicodedata.normalize("NFD", text)
    if mode & ACCENTS:
        text = "".join(c for c in text if unicodedata.category(c) != "Mn")
    if mode & CASSE:
        text = text.casefold()
    return unicodedata.normalize("NFC", text)


delim_hex, sep_hex, marker_hex, const_hex = ask([("constants",)])[0].split("\t")
# The key texts' delimiter and separator as the servers write them, not as the tool says.
DELIM, SEP = "$", "-"
check("key text delimiter", bytes.fromhex(delim_hex).decode(), DELIM)
check("key text separator", bytes.fromhex(sep_hex).decode(), SEP)
MARKER, CONST = bytes.fromhex(marker_hex), int(const_hex, 16)
# The servers open their replies with the request's first eight bytes.
check("discovery marker", MARKER, b"\x50VlrOrna")

# Normalisation vectors. The servers lower-case with their own system's rules: the rows marked
# "differs" are those where full case folding (ours, Python's) gives another text than a plain
# lower-casing would.
VECTORS = [
    ("Élève", CASSE | ACCENTS), ("ÀÉÎÕÜ ç", CASSE | ACCENTS), ("Noël", ACCENTS), ("Noël", CASSE),
    ("İSTANBUL", CASSE | ACCENTS), ("ılık", CASSE | ACCENTS), ("DİYARBAKIR", CASSE),
    ("Straße", CASSE), ("STRASSE", CASSE), ("Œuvre", CASSE | ACCENTS), ("\ufb01chier", CASSE),
    ("Ǆemal", CASSE), ("Ångström", CASSE | ACCENTS), ("ﬀ", CASSE), ("sans option", 0),
]
answers = ask([("prepare", hx(t), str(m)) for t, m in VECTORS])
differs = []
for (text, mode), got in zip(VECTORS, answers):
    expected = prepare(text, mode)
    check(f"prepare {text!r} {mode}", bytes.fromhex(got).decode(), expected)
    lower = unicodedata.normalize("NFC", "".join(c for c in unicodedata.normalize("NFD", text.lower())
                                                 if not (mode & ACCENTS and unicodedata.category(c) == "Mn")))
    if mode & CASSE and lower != expected:
        differs.append(text)
print("rows where the servers' lower-casing differs:", ", ".join(differs) or "none")

# Digests: 64 upper-case hexadecimal digits of SHA-256 over the random text then the password.
DIGESTS = [("A1B2", "Secret", 0), ("", "", 0), ("9F8E7D", "Mot de passe accentué é", 0),
           ("9F8E7D", "École", CASSE | ACCENTS), ("x" * 300, "p" * 200, 0), ("r", "İstanbul", CASSE)]
answers = ask([("digest", hx(r), hx(p), str(m)) for r, p, m in DIGESTS])
for (rnd, pwd, mode), got in zip(DIGESTS, answers):
    digest = bytes.fromhex(got).decode()
    data = (rnd + prepare(pwd, mode) if mode else rnd + pwd).encode("utf-8")
    check(f"digest {rnd[:8]!r} {pwd[:8]!r}", digest, hashlib.sha256(data).hexdigest().upper())
    check(f"openssl {rnd[:8]!r} {pwd[:8]!r}", digest, openssl_sha256(data))
    check(f"digest form {pwd[:8]!r}", len(digest) == 64 and digest == digest.upper(), True)

# Key texts, and the AES key material derived from them (SHA-384 of their UTF-8 bytes).
LOGINS = ["Élodie.MARTIN", "admin", "İpek", "Straße"]
answers = ask([("keyid", hx(l)) for l in LOGINS])
for login, got in zip(LOGINS, answers):
    check(f"keyid {login}", bytes.fromhex(got).decode(), DELIM + prepare(login, CASSE | ACCENTS) + DELIM)
digest = hashlib.sha256(b"A1B2Secret").hexdigest().upper()
AUTH = [("Élodie", CASSE, digest), ("Élodie", 0, digest), ("Élodie", CASSE | ACCENTS, digest)]
answers = ask([("keyauth", hx(l), str(m), hx(d)) for l, m, d in AUTH])
for (login, mode, dg), got in zip(AUTH, answers):
    text = DELIM + prepare(login, mode) + SEP + dg + DELIM
    check(f"keyauth {login} {mode}", bytes.fromhex(got).decode(), text)
    check(f"key material {login} {mode}", hashlib.sha384(bytes.fromhex(got)).hexdigest(),
          hashlib.sha384(text.encode("utf-8")).hexdigest())


# Discovery replies built with zlib.crc32(payload, 0xFFFFFFFF) ^ constant; accepted exactly when
# Python says they are valid.
def reply(payload, marker=MARKER, delta=0):
    return marker + struct.pack("<I", (zlib.crc32(payload, 0xFFFFFFFF) ^ CONST ^ delta) & 0xFFFFFFFF) + payload


def python_valid(d):
    if len(d) <= 12 or d[:8] != MARKER:
        return None
    (crc,) = struct.unpack_from("<I", d, 8)
    return d[12:] if crc == (zlib.crc32(d[12:], 0xFFFFFFFF) ^ CONST) else None


DATAGRAMS = [reply(b"controleur;192.168.1.10;49500"), reply(b"x"), reply(b"")[:12], reply(b"")[:5], b"",
             reply(b"serveur", marker=b"XXXXXXXX"), reply(b"serveur", delta=1), reply(bytes(range(256)) * 4),
             reply(b"abc")[:-1] + b"d"]
# random payloads from 1 to 65000 bytes, each also with its checksum's lowest bit flipped
rng = random.Random(177)
for n in [1, 2, 3, 4, 5, 255, 256, 4096, 65000] + [rng.randint(1, 65000) for _ in range(12)]:
    payload = bytes(rng.getrandbits(8) for _ in range(n))
    DATAGRAMS += [reply(payload), reply(payload, delta=1)]
answers = ask([("discovery", d.hex()) for d in DATAGRAMS])
for d, got in zip(DATAGRAMS, answers):
    valid = python_valid(d)
    check(f"discovery {d[:16].hex()}", got, valid.hex() if valid else "-")

# LANGIDs: each of Python's Windows locale identifiers names the same locale here, and back. The
# rows listed below differ for want of a script in Python's legacy names ("sr_SP", "az_AZ" twice),
# its old or mistyped names ("kh_KH", "en_JA", "en_CB", "es_UR") or a traditional sort: marked,
# not failed.
LEGACY = {0x0004, 0x0404, 0x040A, 0x0428, 0x042C, 0x042E, 0x0443, 0x0453, 0x045D, 0x0465, 0x0468, 0x046B, 0x046C,
          0x048C, 0x081A, 0x082C, 0x0843, 0x0850, 0x085D, 0x085F, 0x086B, 0x0C04, 0x0C1A, 0x0C6B, 0x1004, 0x1404,
          0x141A, 0x181A, 0x1C1A, 0x2009, 0x201A, 0x2409, 0x380A, 0x4809, 0x7C04}
items = sorted(locale.windows_locale.items())
names = ask([("langname", str(lcid)) for lcid, _ in items])
ids = ask([("langid", name) for _, name in items])
marked = []
for (lcid, name), ours, back in zip(items, names, ids):
    same = ours.replace("-", "_") == name and int(back) == lcid
    if lcid in LEGACY:
        marked.append(f"{lcid:#06x} {name}/{ours}")
    else:
        check(f"LANGID {lcid:#06x} {name}", (ours, int(back)), (name.replace("_", "-"), lcid))
print("LANGIDs whose Python name differs:", len(marked))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"ok: {len(VECTORS)} vectors, {len(DIGESTS)} digests, {len(DATAGRAMS)} datagrams, {len(items)} LANGIDs")
