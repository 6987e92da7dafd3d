# Our login exchange's ciphers must match openssl's (dgst -sha384 for the key material, enc
# -aes-256-cbc with that key and vector, enc -aes-128-cbc with the authenticity key and a zero
# vector), and our strict reading of the two deciphered answers Python's struct layouts.
import hashlib
import os
import struct
import subprocess
import sys
import unicodedata

TOOL = sys.argv[1]
# The key texts as the servers build them.
DELIM, SEP = "$", "-"
CASSE, ACCENTS = 1 << 2, 1 << 4
failures = []


def hx(s):
    return s.encode("utf-8").hex()


def ask(lines):
    out = subprocess.run([TOOL], input="".join("\t".join(l) + "\n" for l in lines), capture_output=True,
                         text=True, check=True).stdout
    return out.splitlines()


def check(label, got, expected):
    if got != expected:
        failures.append(f"{label}: got {got!r}, expected {expected!r}")


def prepare(text, mode):
    if not mode & (CASSE | ACCENTS):
        return text
    text = unicodedata.normalize("NFD", text.replace("\u0131", "i").replace("\u0130", "I"))
    if mode & ACCENTS:
        text = "".join(c for c in text if unicodedata.category(c) != "Mn")
    if mode & CASSE:
        text = text.casefold()
    return unicodedata.normalize("NFC", text)


def openssl(*args, data):
    return subprocess.run(["openssl", *args], input=data, capture_output=True, check=True).stdout


def key_material(text):
    digest = openssl("dgst", "-sha384", "-binary", data=text.encode("utf-8"))
    return digest[:32], digest[32:48]


def aes256(text, data):
    key, iv = key_material(text)
    return openssl("enc", "-aes-256-cbc", "-K", key.hex(), "-iv", iv.hex(), data=data)


# The identification cipher: "$" + the login prepared without case and accents + "$".
LOGINS = ["Marie.Dupont", "ÉLODIE", "İpek", "admin"]
challenges = [os.urandom(n) for n in (32, 1, 47)]
rows = [(l, c) for l in LOGINS for c in challenges]
answers = ask([("identification", hx(l), c.hex()) for l, c in rows])
for (login, challenge), got in zip(rows, answers):
    expected = aes256(DELIM + prepare(login, CASSE | ACCENTS) + DELIM, challenge)
    check(f"identification {login} {len(challenge)}", got, expected.hex())

# The authentication cipher: the digest of the random text and the password, then the key text.
AUTH = [("Marie.Dupont", "Été 2024!", "5D2F8A41C3", CASSE, 0), ("Marie.Dupont", "Été 2024!", "5D2F8A41C3", 0, CASSE | ACCENTS),
        ("ÉLODIE", "mot", "", CASSE | ACCENTS, CASSE), ("x", "", "A", 0, 0)]
challenge = os.urandom(32)
answers = ask([("authentication", hx(l), hx(p), hx(r), str(ml), str(mp), challenge.hex()) for l, p, r, ml, mp in AUTH])
for (login, pwd, rnd, ml, mp), got in zip(AUTH, answers):
    digest = hashlib.sha256((rnd + (prepare(pwd, mp) if mp else pwd)).encode("utf-8")).hexdigest().upper()
    expected = aes256(DELIM + prepare(login, ml) + SEP + digest + DELIM, challenge)
    check(f"authentication {login} {ml} {mp}", got, expected.hex())

# The authenticity cipher: AES-128-CBC under the servers' key with a zero vector.
key = ask([("authkey",)])[0]
check("authenticity key length", len(bytes.fromhex(key)), 16)
plains = [struct.pack("<IB", 7, 0) + os.urandom(24), b"", os.urandom(16)]
answers = ask([("authenticity", p.hex()) for p in plains])
for p, got in zip(plains, answers):
    check(f"authenticity {len(p)}", got, openssl("enc", "-aes-128-cbc", "-K", key, "-iv", "00" * 16, data=p).hex())


# The answers' layouts, read by Python's struct with the rules of the layouts.
def python_as(b):
    if len(b) < 5:
        return "-"
    ident, flag = struct.unpack_from("<IB", b)
    return "-" if flag > 1 else f"{ident}\t{flag}\t{b[5:].hex()}"


def python_user(b):
    if len(b) < 5:
        return "-"
    kind, ident = struct.unpack_from("<BI", b)
    return "-" if kind > 1 else f"{kind}\t{ident}\t{b[5:].hex()}"


LAYOUTS = [b"", b"\x01\x02\x03\x04", struct.pack("<IB", 0x12345678, 1) + b"secret", struct.pack("<IB", 5, 2),
           struct.pack("<BI", 0, 42) + b"\x00\xff", struct.pack("<BI", 1, 0xFFFFFFFF), struct.pack("<BI", 9, 1),
           b"\xff" * 5] + [os.urandom(n) for n in (5, 6, 40, 64) for _ in range(8)]
for b, got in zip(LAYOUTS, ask([("readas", b.hex()) for b in LAYOUTS])):
    check(f"readas {b[:8].hex()}", got, python_as(b))
for b, got in zip(LAYOUTS, ask([("readuser", b.hex()) for b in LAYOUTS])):
    check(f"readuser {b[:8].hex()}", got, python_user(b))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"ok: {len(rows)} identification, {len(AUTH)} authentication, {len(plains)} authenticity ciphertexts, "
      f"{len(LAYOUTS)} layouts")
