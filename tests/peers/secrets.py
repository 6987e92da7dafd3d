# Password digests must be Python's hashlib SHA-256 of salt then password, secured files written with python3-cryptography under a test key must read back to their content, and certificates made by openssl req must give openssl's SHA-1 thumbprints and signatures each side verifies.
import hashlib
import os
import random
import struct
import subprocess
import sys
import zlib

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

rng = random.Random(2026)
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


class Tool:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def __call__(self, *words):
        line = " ".join((w.hex() or "-") if isinstance(w, (bytes, bytearray)) else str(w) for w in words)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if answer.startswith("error"):
            return answer
        return bytes.fromhex(answer)

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


tool = Tool(sys.argv[1])

# --- password digests
ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !?éèàçÉœ€日本"
for i in range(200):
    salt = "{%08X-%04X-%04X-%04X-%012X}" % (rng.getrandbits(32), rng.getrandbits(16), rng.getrandbits(16),
                                             rng.getrandbits(16), rng.getrandbits(48))
    password = "".join(rng.choice(ALPHABET) for _ in range(rng.randrange(1, 30))).strip() or "x"
    expected = hashlib.sha256((salt + password).encode("utf-8")).hexdigest().upper()
    got = tool("secret-digest", salt.encode(), password.encode(), 0)
    check(got == expected.encode(), f"digest of {password!r}: {got} != {expected}")
    ascii_password = "".join(rng.choice("abcdefXYZ012") for _ in range(12))
    expected = hashlib.sha256((salt + ascii_password.lower()).encode()).hexdigest().upper()
    got = tool("secret-digest", salt.encode(), ascii_password.encode(), 1)
    check(got == expected.encode(), f"case-blind digest of {ascii_password!r}")

# --- secured files
key = rsa.generate_private_key(public_exponent=65537, key_size=2048)
numbers = key.private_numbers()
n, d, e = numbers.public_numbers.n, numbers.d, numbers.public_numbers.e


def number(x):
    return x.to_bytes(256, "big")


def rsa_block(clear):
    # PKCS #1 v1.5 type 2 padding, closed with the private exponent: the public key opens it
    pad = bytes(rng.randrange(1, 256) for _ in range(256 - 3 - len(clear)))
    m = int.from_bytes(b"\x00\x02" + pad + b"\x00" + clear, "big")
    return number(pow(m, d, n))


def aes(k, iv, data):
    p = padding.PKCS7(128).padder()
    enc = Cipher(algorithms.AES(k), modes.CBC(iv)).encryptor()
    return enc.update(p.update(data) + p.finalize()) + enc.finalize()


def array(b):
    return struct.pack("<i", len(b)) + b


def session():
    k, iv = os.urandom(16), os.urandom(16)
    return k, iv, rsa_block(k + iv + hashlib.md5(k + iv).digest())


def v1(content, compressed):
    k, iv, block = session()
    body = zlib.compress(content) if compressed else content
    digest = hashlib.sha256(content).hexdigest().encode()
    return struct.pack("<i", 1) + array(block) + bytes([compressed]) + array(aes(k, iv, body)) + array(digest)


def v2(content, compressed):
    k, iv, block = session()
    body = zlib.compress(content) if compressed else content
    return (struct.pack("<ii", 0x42465346, 2) + hashlib.sha256(content).digest() + hashlib.md5(content).digest()
            + bytes([compressed]) + struct.pack("<qq", len(content), 133000000000000000)
            + hashlib.sha256(block).digest() + array(block) + array(aes(k, iv, body)))


for size in (0, 1, 15, 16, 17, 1000, 70000):
    content = bytes(rng.randrange(256) for _ in range(size)) if size % 2 else b"adresse@exemple.fr\n" * (size // 19 + 1)
    for writer in (v1, v2):
        for compressed in (0, 1):
            got = tool("secured", number(e), number(n), writer(content, compressed))
            check(got == content, f"{writer.__name__} {size} bytes compressed={compressed}: {str(got)[:80]}")

tampered = bytearray(v2(b"contenu sensible" * 10, 0))
tampered[-20] ^= 1
got = tool("secured", number(e), number(n), bytes(tampered))
check(isinstance(got, str) and ("erroné" in got or "Échec" in got), f"tampered file: {got}")
other = rsa.generate_private_key(public_exponent=65537, key_size=2048).public_key().public_numbers().n
got = tool("secured", number(e), number(other), v1(b"x" * 100, 0))
check(isinstance(got, str), f"another key opened the file: {got}")

# --- certificates against the openssl command line
import tempfile

with tempfile.TemporaryDirectory() as folder:
    key_path, cert_path = os.path.join(folder, "cle.pem"), os.path.join(folder, "cert.pem")
    made = subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key_path, "-out", cert_path,
                           "-days", "30", "-subj", "/C=FR/O=Essai/CN=serveur.exemple.fr", "-addext",
                           "extendedKeyUsage=serverAuth"], capture_output=True)
    check(made.returncode == 0, f"openssl req: {made.stderr}")
    cert, key = open(cert_path, "rb").read(), open(key_path, "rb").read()
    fingerprint = subprocess.run(["openssl", "x509", "-in", cert_path, "-noout", "-fingerprint", "-sha1"],
                                 capture_output=True, text=True).stdout.strip().split("=")[1].replace(":", "")
    got = tool("thumbprint", cert)
    check(got == bytes.fromhex(fingerprint), f"thumbprint {got} != {fingerprint}")
    pub_path = os.path.join(folder, "pub.pem")
    subprocess.run(["openssl", "x509", "-in", cert_path, "-noout", "-pubkey", "-out", pub_path], check=True)
    for n in (0, 1, 100, 5000):
        data = bytes(rng.randrange(256) for _ in range(n))
        data_path, sig_path = os.path.join(folder, "data"), os.path.join(folder, "sig")
        open(data_path, "wb").write(data)
        ours = tool("sign", cert, key, data)
        open(sig_path, "wb").write(ours if isinstance(ours, bytes) else b"")
        r = subprocess.run(["openssl", "dgst", "-sha256", "-verify", pub_path, "-signature", sig_path, data_path],
                           capture_output=True)
        check(r.returncode == 0, f"openssl refused our signature of {n} bytes: {r.stdout} {r.stderr}")
        theirs = subprocess.run(["openssl", "dgst", "-sha256", "-sign", key_path, data_path], capture_output=True).stdout
        check(tool("verify", cert, data, theirs) == b"", f"we refused openssl's signature of {n} bytes")
        bad = bytearray(theirs)
        bad[5] ^= 1
        check(isinstance(tool("verify", cert, data, bytes(bad)), str), f"a damaged signature of {n} bytes passed")

    # an enveloped XML signature made with the key, checked by xmlsec1
    document = '<?xml version="1.0" encoding="UTF-8"?><md:EntityDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata" entityID="https://console.exemple.fr/"><md:Organization>Lycée</md:Organization></md:EntityDescriptor>'.encode()
    signed = tool("xml-sign", cert, key, document)
    check(isinstance(signed, bytes) and b"SignatureValue" in signed, f"xml-sign: {str(signed)[:200]}")
    if isinstance(signed, bytes):
        signed_path = os.path.join(folder, "signe.xml")
        open(signed_path, "wb").write(signed)
        r = subprocess.run(["xmlsec1", "--verify", "--pubkey-cert-pem", cert_path, signed_path], capture_output=True)
        check(r.returncode == 0, f"xmlsec1 refused our signature: {r.stderr[-300:]}")
        open(signed_path, "wb").write(signed.replace("Lycée".encode(), "Collège".encode()))
        r = subprocess.run(["xmlsec1", "--verify", "--pubkey-cert-pem", cert_path, signed_path], capture_output=True)
        check(r.returncode != 0, "xmlsec1 accepted a changed document")

tool.close()
for f in failures[:20]:
    print(f)
sys.exit(1 if failures else 0)
