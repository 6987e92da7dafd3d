# The base files we write must decode with Python's struct from the layout tables (file header,
# base header, 16-byte marker, key block, "PARAM", "DATA" and "CMD" blocks, each size counting
# the bytes after it, each appended batch framed by "LOT", its size and zlib's crc32); files of the older layouts 1.0 to 1.5 built here must read back through
# our reader; and a base opened read-write must keep another process (fcntl locks on the lock
# file beside it) from writing, while letting it read.
import fcntl
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib
import uuid

tool = sys.argv[1]
failures = []
MARKER = uuid.UUID("30AF74F8-6D86-4E83-A518-E4715774C1A4").bytes_le
READING, WRITING, DENIES_READING, DENIES_WRITING = 0, 1, 2, 3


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

    def string(self):
        return self.raw(self.i32()).decode("utf-8")

    def left(self):
        return len(self.data) - self.pos


def decode(data):
    r = Reader(data)
    f = {}
    f["signature"], f["version"], f["sub"] = struct.unpack("<HBB", r.raw(4))
    f["product"], f["kind"], f["country"] = r.i32(), r.i32(), r.i32()
    f["numbers"] = [r.u32() for _ in range(r.i32())]
    f["header_at"] = r.pos
    count, flags, id_len = struct.unpack("<iIB", r.raw(9))
    ident = r.raw(39)
    f["count"], f["flags"], f["id"] = count, flags, ident[:id_len].decode("latin-1")
    check(id_len <= 38 and ident[id_len:] == bytes(39 - id_len), f"identifier bytes: {ident!r}")
    f["marker_at"] = r.pos
    f["marker"] = r.raw(16)
    f["key_block"] = r.raw(r.i32())
    check(r.string() == "PARAM", "PARAM")
    size = r.i32()
    f["param"] = r.raw(size)
    f["items"], f["commands"] = {}, []
    while r.left() >= 8 and r.data[r.pos:r.pos + 8] == struct.pack("<i", 4) + b"DATA":
        r.raw(8)
        name, cls, size = r.string(), r.string(), r.i32()
        end = r.pos + size
        values = [r.i32() for _ in range(r.i32())]
        check(r.pos == end, f"DATA {name}: size {size} but content ends at {r.pos - end:+d}")
        f["items"][name] = (cls, values)
    f["batches"] = []
    while r.left() > 0:
        # each appended batch: "LOT", the size of its CMD blocks, zlib's crc32 of them
        check(r.string() == "LOT", f"LOT tag at {r.pos}")
        size, crc = r.i32(), r.u32()
        blocks = Reader(r.raw(size))
        check(zlib.crc32(blocks.data) == crc, f"batch check value: {crc:#x}")
        f["batches"].append(0)
        while blocks.left() > 0:
            check(blocks.string() == "CMD", f"CMD tag at {blocks.pos}")
            size = blocks.i32()
            end = blocks.pos + size
            tag, target = blocks.string(), blocks.string()
            value, batch, batch_size = blocks.i32(), blocks.i32(), blocks.i32()
            check(blocks.pos == end, f"CMD size {size} but content ends at {blocks.pos - end:+d}")
            f["commands"].append((tag, target, value, batch, batch_size))
            f["batches"][-1] += 1
    return f


def s(text):
    b = text.encode("utf-8")
    return struct.pack("<i", len(b)) + b


def version(*numbers):
    return struct.pack("<i", len(numbers)) + b"".join(struct.pack("<I", n) for n in numbers)


def base_header(count, flags, ident):
    raw = struct.pack("<iIB", count, flags, len(ident)) + ident.encode("latin-1")
    return (raw + bytes(48))[:48]


def writer_block(name, *numbers):
    raw = bytes([len(name)]) + name.encode("latin-1")
    return raw + bytes(256 - len(raw)) + b"".join(struct.pack("<I", n) for n in numbers)


def data_block(name, values):
    content = struct.pack("<i", len(values)) + b"".join(struct.pack("<i", v) for v in values)
    return s("DATA") + s(name) + s("TNetDonneeValeursEssai") + struct.pack("<i", len(content)) + content


def cmd_block(target, value):
    content = s("AJ") + s(target) + struct.pack("<iii", value, 0, 1)
    return s("CMD") + struct.pack("<i", len(content)) + content


def run_read(*paths):
    out = subprocess.run([tool, "read", *paths], capture_output=True, text=True, timeout=60).stdout.splitlines()
    check(len(out) == len(paths), f"answers: {out}")
    return [json.loads(o[3:]) if o.startswith("ok ") else o for o in out]


with tempfile.TemporaryDirectory() as folder:
    # ours, decoded here
    ours = os.path.join(folder, "ours.base")
    subprocess.run([tool, "write", ours], check=True, timeout=60)
    f = decode(open(ours, "rb").read())
    check((f["signature"], f["version"], f["sub"]) == (0, 1, 6), f"head {f}")
    check((f["product"], f["kind"], f["country"]) == (4, 2, 2), f"writer {f}")
    check(f["numbers"] == [2024, 1, 5, 17], f"version {f['numbers']}")
    check(f["header_at"] == 36 and f["marker_at"] == 84 and f["marker"] == MARKER, "marker at 84")
    check((f["count"], f["flags"], f["id"]) == (3, 0, "PAIR-ESSAI"), f"base header {f}")
    check(f["key_block"] == b"" and f["param"] == b"", "empty key block and PARAM")
    check(f["items"] == {"ALPHA": ("TNetDonneeValeursEssai", [1, 2, 3]), "BETA": ("TNetDonneeValeursEssai", []),
                         "GAMMA": ("TNetDonneeValeursEssai", [-7])}, f"items {f['items']}")
    check(f["commands"] == [("AJ", "ALPHA", 4, 1, 1), ("AJ", "BETA", 10, 2, 2), ("AJ", "BETA", 11, 2, 2)],
          f"commands {f['commands']}")
    check(f["batches"] == [1, 2], f"one frame per appended batch: {f['batches']}")
    (back,) = run_read(ours)
    check(isinstance(back, dict) and back["ALPHA"] == [1, 2, 3, 4] and back["BETA"] == [10, 11], f"ours read: {back}")

    # older layouts, built here
    body = s("PARAM") + struct.pack("<i", 0) + data_block("ALPHA", [5, 6]) + data_block("GAMMA", [8]) + cmd_block("ALPHA", 7)
    head4 = struct.pack("<iii", 4, 1, 3) + version(2021, 3, 0, 2)
    layouts = {
        "1.0": (b"\0\0\x01\x00" + writer_block("meridal", 2019, 2, 0, 1) + struct.pack("<i", 2), 4, 0, ""),
        "1.0 other": (b"\0\0\x01\x00" + writer_block("CLIENTSERVEURTEST", 2019, 2, 0, 1) + struct.pack("<i", 2), 6, 0, ""),
        "1.1": (b"\0\0\x01\x01" + writer_block("OKT", 2019, 2, 0, 1) + (struct.pack("<iB", 2, 5) + b"ID-11" + bytes(44))[:44], 2, 0, "ID-11"),
        "1.2": (b"\0\0\x01\x02" + writer_block("Scrivo", 2019, 2, 0, 1) + base_header(2, 1, "ID-12"), 3, 0, "ID-12"),
        "1.3": (b"\0\0\x01\x03" + struct.pack("<i", 4) + version(2020, 1, 0, 0) + base_header(2, 0, "ID-13"), 4, 0, "ID-13"),
        "1.4": (b"\0\0\x01\x04" + head4 + base_header(2, 0, "ID-14"), 4, 3, "ID-14"),
        "1.5": (b"\0\0\x01\x05" + head4 + base_header(2, 0, "ID-15") + s("clé") + s("iv"), 4, 3, "ID-15"),
        "1.6": (b"\0\0\x01\x06" + head4 + base_header(2, 0, "ID-16") + MARKER + struct.pack("<i", 0), 4, 3, "ID-16"),
    }
    paths = []
    for i, (head, _, _, _) in enumerate(layouts.values()):
        paths.append(os.path.join(folder, f"old{i}.base"))
        open(paths[-1], "wb").write(head + body)
    for (name, (head, product, country, ident)), got in zip(layouts.items(), run_read(*paths)):
        check(isinstance(got, dict) and got["ALPHA"] == [5, 6, 7] and got["GAMMA"] == [8] and got["produit"] == product
              and got["pays"] == country and got["identifiant"] == ident, f"layout {name}: {got}")

    # refusals of the header
    bad = {
        "sub-version 7": b"\0\0\x01\x07" + head4 + base_header(2, 0, "X") + MARKER + struct.pack("<i", 0) + body,
        "identifier of 39": b"\0\0\x01\x04" + head4 + struct.pack("<iIB", 2, 0, 39) + b"x" * 39 + body,
        "key block past the end": b"\0\0\x01\x06" + head4 + base_header(2, 0, "X") + MARKER + struct.pack("<i", 0x7FFFFFF0),
        "version count huge": b"\0\0\x01\x04" + struct.pack("<iiii", 4, 1, 3, 0x7FFFFFFF),
    }
    paths = []
    for i, data in enumerate(bad.values()):
        paths.append(os.path.join(folder, f"bad{i}.base"))
        open(paths[-1], "wb").write(data)
    for name, got in zip(bad.keys(), run_read(*paths)):
        check(isinstance(got, str) and got.startswith("erreur "), f"{name}: {got}")

    # sharing between processes through the lock file
    def can_lock(path, byte):
        fd = os.open(path + ".lock", os.O_RDWR)
        try:
            fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, byte)
            fcntl.lockf(fd, fcntl.LOCK_UN, 1, byte)
            return True
        except OSError:
            return False
        finally:
            os.close(fd)

    for mode, writing_allowed in ((2, False), (3, False), (1, True)):
        holder = subprocess.Popen([tool, "hold", ours, str(mode)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        check(holder.stdout.readline().strip() == "ready", f"hold {mode}")
        check(can_lock(ours, DENIES_WRITING) == writing_allowed, f"mode {mode}: writing allowed {not writing_allowed}")
        check(can_lock(ours, DENIES_READING) == (mode != 3), f"mode {mode}: reading")
        holder.communicate("\n", timeout=30)
    check(can_lock(ours, DENIES_WRITING), "the lock goes with the process")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("base file: ok")
