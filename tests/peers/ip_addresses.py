# Our address texts, CIDR blocks and range sets must agree with Python's ipaddress.
#
# Allowed gaps, each a choice of ours, not a fault:
# - IPv4 octets may carry leading zeros ("010" is ten), which ipaddress refuses;
# - IPv6 texts with an embedded IPv4 address or a zone are refused, and "::" must stand for
#   at least two groups ("1:2:3:4:5:6:7::" is refused);
# - masks whose set bits are not contiguous are refused (ipaddress reads them as host masks);
# - socket addresses whose first 80 bits are zero are left out: the system writes their last 32
#   bits in dotted form there, which ipaddress does not.
import ipaddress
import random
import subprocess
import sys

rng = random.Random(20261213)


def v4(n):
    return str(ipaddress.IPv4Address(n))


def v6(n):
    return ipaddress.IPv6Address(n).compressed


def rand_v6():
    # Mostly zero groups, so that runs of every length come up.
    groups = [0 if rng.random() < 0.5 else rng.choice([1, 0xffff, rng.getrandbits(16)]) for _ in range(8)]
    n = 0
    for g in groups:
        n = n << 16 | g
    return n


def ranges_after(ops, bits):
    """Sorted, merged [d, f] pairs after adding or removing each range, on integers."""
    addrs = []
    for sign, d, f in ops:
        if sign == "+":
            addrs.append((d, f))
        else:
            addrs = [p for a, b in addrs for p in ((a, min(b, d - 1)), (max(a, f + 1), b)) if p[0] <= p[1]]
    addrs.sort()
    merged = []
    for a, b in addrs:
        if merged and a <= merged[-1][1] + 1:
            merged[-1] = (merged[-1][0], max(merged[-1][1], b))
        else:
            merged.append((a, b))
    return merged


def main():
    questions, expected = [], []

    def ask(q, e):
        questions.append(q)
        expected.append(e)

    # IPv4 texts: canonical ones round trip; malformed ones are refused by both.
    for _ in range(300):
        n = rng.getrandbits(32)
        ask(f"v4 {v4(n)}", v4(n))
    for bad in ["1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "$FF.0.0.1", "0x7f.0.0.1", "0xff.0.0.1",
                "+1.2.3.4", "-1.2.3.4", " 1.2.3.4", "1.2.3.4 ", "1.2.3.a", "", ".", "1.2.3.4."]:
        try:
            ipaddress.IPv4Address(bad)
            sys.exit(f"ipaddress accepts {bad!r}: the table is wrong")
        except ValueError:
            pass
        ask(f"v4 {bad}" if bad.strip() == bad else None, "invalide")
    # Leading zeros: ours reads them as decimal.
    ask("v4 192.168.001.010", "192.168.1.10")
    ask("v4 000.0.00.0", "0.0.0.0")

    # IPv6: exploded, compressed, and the same address read back from either.
    for _ in range(400):
        a = ipaddress.IPv6Address(rand_v6())
        unzeroed = ":".join(f"{int(g, 16):x}" for g in a.exploded.split(":"))
        answer = f"{a.exploded} {unzeroed} {a.compressed}"
        ask(f"v6 {a.exploded}", answer)
        ask(f"v6 {a.compressed}", answer)
        ask(f"v6 {a.exploded.upper()}", answer)
    for bad in ["1::2::3", ":::", "1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9", "12345::", "g::", ":1:2:3:4:5:6:7",
                "1:2:3:4:5:6:7:", "::ffff:1.2.3.4", "fe80::1%eth0", "1:2:3:4:5:6:7::"]:
        ask(f"v6 {bad}", "invalide")

    # CIDR blocks of random ranges, both families.
    for _ in range(300):
        d, f = sorted(rng.getrandbits(32) >> rng.randrange(32) for _ in range(2))
        nets = ipaddress.summarize_address_range(ipaddress.IPv4Address(d), ipaddress.IPv4Address(f))
        ask(f"blocs4 {v4(d)} {v4(f)}", " ".join(str(n) for n in nets))
    for _ in range(200):
        d = rand_v6()
        f = min(d + (rng.getrandbits(rng.randrange(1, 128))), (1 << 128) - 1)
        nets = ipaddress.summarize_address_range(ipaddress.IPv6Address(d), ipaddress.IPv6Address(f))
        ask(f"blocs6 {v6(d)} {v6(f)}", " ".join(n.compressed for n in nets))
    ask("blocs4 0.0.0.0 255.255.255.255", "0.0.0.0/0")
    ask("blocs4 10.0.0.1 10.0.0.6", "10.0.0.1/32 10.0.0.2/31 10.0.0.4/31 10.0.0.6/32")
    ask("blocs4 10.0.0.2 10.0.0.1", "erreur")

    # Range sets: random additions and removals in a small window, so that they meet.
    for question, count, base_of, text, sep, bits in [("plages4", 300, lambda: rng.getrandbits(32) & 0xFFFFFF00, v4, "-", 32),
                                                      ("plages6", 100, lambda: rand_v6() & ~0xFF, v6, "/", 128)]:
        for _ in range(count):
            base = base_of()
            ops = []
            for _ in range(rng.randrange(1, 8)):
                d, f = sorted(base + rng.randrange(64) for _ in range(2))
                ops.append((rng.choice("++-"), d, f))
            q = " ".join(f"{s}{text(d)}{sep}{text(f)}" for s, d, f in ops)
            ask(f"{question} {q}", " ".join(f"{text(a)}{sep}{text(b)}" for a, b in ranges_after(ops, bits)))

    # Socket addresses with their ports, in the forms a server list or a command line gives.
    for _ in range(200):
        n, port = rng.getrandbits(32), rng.choice([0, 80, rng.randrange(1, 65536)])
        written = v4(n) if port == 0 else f"{v4(n)}:{port}"
        ask(f"sock4 {written}", written)
        padded = ".".join(f"{int(b):03d}" for b in v4(n).split("."))
        ask(f"sock4 {padded}:{port:05d}", written)   # leading zeros read as decimal
    for _ in range(300):
        n = rand_v6()
        if n >> 48 == 0:
            continue
        a, port = ipaddress.IPv6Address(n), rng.choice([0, 443, rng.randrange(1, 65536)])
        written = a.compressed if port == 0 else f"[{a.compressed}]:{port}"
        ask(f"sock6 [{a.exploded.upper()}]:{port}", written)
        ask(f"sock6 {a.compressed}", a.compressed)
    for scope in [1, 3, 4294967295]:
        a = ipaddress.IPv6Address(f"fe80::1%{scope}")
        ask(f"sock6 [{a}]:22", f"[{a.compressed}]:22")
    for bad in ["1.2.3.4:65536", "1.2.3.4:-1", "1.2.3.4:", "1.2.3.4:8a", "1.2.3:80", "::1", "0x7f.0.0.1:80"]:
        ask(f"sock4 {bad}", "invalide")
    for bad in ["[::1]:", "[::1]x", "::1]:80", "[1::2::3]:80", "[::1]:65536", "fe80::1%eth0", "1.2.3.4", "[::1"]:
        ask(f"sock6 {bad}", "invalide")

    # Masks: every contiguous one matches ipaddress's prefix; others are refused.
    for bits in range(33):
        mask = str(ipaddress.IPv4Network(f"0.0.0.0/{bits}").netmask)
        ask(f"masque4 {mask}", str(ipaddress.IPv4Network(f"0.0.0.0/{mask}").prefixlen))
    for mask in ["255.0.255.0", "0.0.0.1", "255.255.255.253", "128.0.0.1"]:
        ask(f"masque4 {mask}", "erreur")

    pairs = [(q, e) for q, e in zip(questions, expected) if q is not None]
    out = subprocess.run([sys.argv[-1]], input="\n".join(q for q, _ in pairs) + "\n",
                         capture_output=True, text=True, check=True).stdout.splitlines()
    if len(out) != len(pairs):
        sys.exit(f"{len(out)} answers for {len(pairs)} questions")
    failures = [f"{q}: ours {o!r}, expected {e!r}" for (q, e), o in zip(pairs, out) if o != e]
    for f in failures[:30]:
        print(f)
    if failures:
        sys.exit(f"{len(failures)} of {len(pairs)} differ")
    print(f"{len(pairs)} answers agree")


if __name__ == "__main__":
    main()
