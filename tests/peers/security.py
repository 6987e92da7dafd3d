# Our ciphers and digests must give the bytes of the openssl command line and of hashlib, our session cipher must be the SHA-384 split Python computes, and our RSA must agree with Python's pow and openssl pkeyutl.
import hashlib
import os
import random
import re
import subprocess
import sys
import tempfile

rng = random.Random(2024)
failures = []


class Tool:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __call__(self, *words):
        line = " ".join(w.hex() if isinstance(w, (bytes, bytearray)) else str(w) for w in words)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if answer.startswith("error"):
            raise RuntimeError(f"{words[0]}: {answer}")
        return None if answer == "refused" else bytes.fromhex(answer)

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


def check(condition, message):
    if not condition:
        failures.append(message)


def random_bytes(n):
    return bytes(rng.randrange(256) for _ in range(n))


def openssl(args, data):
    r = subprocess.run(["openssl"] + args, input=data, capture_output=True)
    return r.stdout if r.returncode == 0 else None


tool = Tool(sys.argv[1])

# Run in two halves (ciphers and digests, then RSA) so that each check stays short.
PART = sys.argv[2] if len(sys.argv) > 2 else "all"

if PART in ("all", "ciphers"):
    # --- symmetric ciphers against openssl enc
    CIPHERS = [("aes", "aes-128-cbc", 16, 16), ("aes", "aes-192-cbc", 24, 16), ("aes", "aes-256-cbc", 32, 16),
               ("3des", "des-ede3-cbc", 24, 8)]
    for algo, name, key_size, block in CIPHERS:
        for n in (0, 7, 8, 15, 16, 17, 31, 32, 100, 1000):
            key, vector, plain = random_bytes(key_size), random_bytes(block), random_bytes(n)
            for iv in (vector, b""):
                base = ["enc", "-" + name, "-K", key.hex(), "-iv", (iv or bytes(block)).hex(), "-nosalt"]
                expected = openssl(base, plain)
                got = tool("encrypt", algo, key, iv or "-", plain)
                check(got == expected, f"{name} {n} bytes iv={bool(iv)}: {got} != {expected}")
                check(len(got) == block * (n // block + 1), f"{name} {n} bytes: size {len(got)}")
                check(tool("decrypt", algo, key, iv or "-", expected) == plain, f"{name} {n}: back")
                if not iv:
                    check(tool("capi", algo, key, plain) == expected, f"{name} {n}: second implementation")
                # one changed bit: we refuse exactly what openssl refuses, and agree on the rest
                damaged = bytearray(expected)
                damaged[rng.randrange(len(damaged))] ^= 1 << rng.randrange(8)
                check(tool("decrypt", algo, key, iv or "-", bytes(damaged)) == openssl(base + ["-d"], bytes(damaged)),
                      f"{name} {n}: damaged data")

    # --- digests against hashlib and openssl dgst
    for n in (0, 1, 55, 56, 64, 1000, 100000):
        data = random_bytes(n)
        for name in ("md5", "sha1", "sha256", "sha384"):
            got = tool("digest", name, data)
            check(got == hashlib.new(name, data).digest(), f"{name} of {n} bytes (hashlib)")
            check(got == openssl(["dgst", "-" + name, "-binary"], data), f"{name} of {n} bytes (openssl)")

    # --- session cipher: AES-256-CBC keyed by the SHA-384 of the agreed bytes
    for n in (1, 16, 48, 200):
        agreed, plain = random_bytes(n), random_bytes(rng.randrange(100))
        d = hashlib.sha384(agreed).digest()
        expected = openssl(["enc", "-aes-256-cbc", "-K", d[:32].hex(), "-iv", d[32:48].hex(), "-nosalt"], plain)
        check(tool("session", agreed, plain) == expected, f"session key of {n} bytes")
    # no agreed bytes: no session cipher, refused with an error line, and the tool goes on
    try:
        tool("session", "-", b"\x01")
        check(False, "session cipher made from no key bytes")
    except RuntimeError as e:
        check("no session cipher" in str(e), f"empty session key: {e}")
    check(tool("digest", "md5", b"") == hashlib.md5(b"").digest(), "tool alive after an empty session key")

# --- RSA against pow and openssl pkeyutl


def probable_prime(n):
    if n < 2:
        return False
    for p in (2, 3, 5, 7, 11, 13, 17, 19, 23, 29):
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d, s = d // 2, s + 1
    for _ in range(32):
        x = pow(rng.randrange(2, n - 1), d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = pow(x, 2, n)
            if x == n - 1:
                break
        else:
            return False
    return True


def prime(bits):
    while True:
        p = rng.getrandbits(bits) | (3 << (bits - 2)) | 1
        if probable_prime(p):
            return p


def python_key(k):
    while True:
        p, q = prime(16 * k), prime(16 * k)
        n, phi, e = p * q, (p - 1) * (q - 1), 65537
        if p != q and phi % e and n.bit_length() == 32 * k:
            return n, e, pow(e, -1, phi)


def openssl_key(folder):
    path = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", path],
                   check=True, capture_output=True)
    text = subprocess.run(["openssl", "pkey", "-in", path, "-noout", "-text"], check=True, capture_output=True,
                          text=True).stdout

    def field(name):
        m = re.search(name + r":\s*\n((?:\s+[0-9a-f:]+\n)+)", text)
        return int(re.sub(r"[\s:]", "", m.group(1)), 16)

    return (field("modulus"), int(re.search(r"publicExponent: (\d+)", text).group(1)), field("privateExponent")), path


def be(x, k):
    return x.to_bytes(4 * k, "big")


def type2_block(k, data, padding=None):
    size = 4 * k - len(data) - 3 if padding is None else padding
    return b"\x00\x02" + bytes(rng.randrange(1, 256) for _ in range(size)) + b"\x00" + data


if PART in ("all", "rsa"):
    with tempfile.TemporaryDirectory() as folder:
        (n2048, e2048, d2048), pem = openssl_key(folder)
        keys = [(k,) + python_key(k) for k in (3, 4, 8, 16)] + [(64, n2048, e2048, d2048)]
        for k, n, e, d in keys:
            B = 4 * k
            numbers = (be(e, k), be(d, k), be(n, k))
            for size in sorted({0, 1, (B - 11) // 2, B - 11}):
                data = random_bytes(size)
                c = tool("rsa-encrypt", k, *numbers, data)
                m = be(pow(int.from_bytes(c, "big"), d, n), k)
                sep = m.find(b"\x00", 2)
                check(m[:2] == b"\x00\x02" and sep >= 10 and m[sep + 1:] == data,
                      f"RSA k={k}: our block of {size} bytes does not open with pow")
                block = be(pow(int.from_bytes(type2_block(k, data), "big"), e, n), k)
                check(tool("rsa-decrypt", k, *numbers, block) == data,
                      f"RSA k={k}: pow's block of {size} bytes does not open with us")
                if k == 64:
                    check(openssl(["pkeyutl", "-decrypt", "-inkey", pem, "-pkeyopt", "rsa_padding_mode:pkcs1"], c) == data,
                          f"RSA 2048: openssl does not open our block of {size} bytes")
            refused = {
                "type 1": b"\x00\x01" + b"\xff" * (B - 3 - 5) + b"\x00" + random_bytes(5),
                "7 padding bytes": type2_block(k, random_bytes(B - 10), padding=7),
                "no separator": b"\x00\x02" + bytes(rng.randrange(1, 256) for _ in range(B - 2)),
            }
            for what, block in refused.items():
                c = be(pow(int.from_bytes(block, "big"), e, n), k)
                check(tool("rsa-decrypt", k, *numbers, c) is None, f"RSA k={k}: {what} accepted")
            check(tool("rsa-decrypt", k, *numbers, be(n, k)) is None, f"RSA k={k}: the modulus itself accepted")
            for _ in range(5):
                b, x = rng.randrange(n), rng.randrange(1 << (32 * k))
                check(tool("power", k, be(b, k), be(x, k), be(n, k)) == be(pow(b, x, n), k), f"power k={k}")

tool.close()
for f in failures:
    print(f)
print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
