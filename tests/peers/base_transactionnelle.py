# Oracle: Python's struct decodes the base file a server process leaves when it is killed with
# SIGKILL in the middle of its commits (whole framed batches of CMD blocks, whole transactions, our reader agrees),
# and Python's fcntl is refused the write byte of the base's lock file while the server holds it.
import fcntl
import os
import random
import signal
import struct
import subprocess
import sys
import tempfile
import zlib

tool = sys.argv[1]
failures = []
LOT = 5                 # commands per transaction
DENIES_WRITING = 3      # byte of the lock file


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

    def string(self):
        return self.raw(self.i32()).decode("utf-8")

    def left(self):
        return len(self.data) - self.pos


def commands(path):
    """The tags of the whole CMD blocks after the last save, and whether a torn one ends the file."""
    r = Reader(open(path, "rb").read())
    r.raw(4)
    r.raw(12)
    r.raw(4 * r.i32())          # version numbers
    r.raw(48 + 16)              # base header, marker
    r.raw(r.i32())              # key block
    check(r.string() == "PARAM", f"{path}: PARAM")
    r.raw(r.i32())
    while r.left() >= 8 and r.data[r.pos:r.pos + 8] == struct.pack("<i", 4) + b"DATA":
        r.raw(8)
        r.string()
        r.string()
        r.raw(r.i32())
    tags, torn = [], False
    while r.left() > 0:
        start = r.pos
        try:
            # each appended batch: "LOT", the size of its CMD blocks, zlib's crc32 of them
            check(r.string() == "LOT", f"LOT tag at {start}")
            size, crc = r.i32(), struct.unpack("<I", r.raw(4))[0]
            blocks = Reader(r.raw(size))
            check(zlib.crc32(blocks.data) == crc, f"batch check value at {start}")
            while blocks.left() > 0:
                check(blocks.string() == "CMD", f"CMD tag in the batch at {start}")
                tags.append(Reader(blocks.raw(blocks.i32())).string())
        except ValueError:
            torn = True
            break
    return tags, torn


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


def start_server(path):
    p = subprocess.Popen([tool, "serveur", path, str(LOT)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    check(p.stdout.readline().strip() == "pret", "server ready")
    base = p.stdout.readline().strip()
    check(base.startswith("base "), "whole base sent")
    return p, base


def groups(content):
    return [x for x in content.split(" ", 1)[1].split("|") if x.startswith("G")] if content.startswith("contenu ") else None


# a killed process, not a lost disk: memory-backed files keep the check quick
with tempfile.TemporaryDirectory(dir="/dev/shm" if os.path.isdir("/dev/shm") else None) as folder:
    # a console copy follows the server through its stream and its command flows
    path = os.path.join(folder, "suivie.base")
    server, base = start_server(path)
    console = subprocess.Popen([tool, "console"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    console.stdin.write(base + "\n")
    check(console.stdout.readline().strip() == "lue", "console read the base")
    check(not can_lock(path, DENIES_WRITING), "a second process takes the write byte while the server holds the base")
    flows = 0
    for n in range(1, 7):
        server.stdin.write("commit\n")
        while True:
            line = server.stdout.readline().strip()
            if line.startswith("flux "):
                flows += 1
                console.stdin.write(line + "\n")
            else:
                check(line == f"ok {n}", f"commit {n}: {line[:80]}")
                break
    check(flows == 6, f"one flow per transaction: {flows}")
    server.stdin.write("contenu\n")
    console.stdin.write("contenu\n")
    ours, theirs = server.stdout.readline().strip(), console.stdout.readline().strip()
    check(ours == theirs, f"the copy ends equal to the server's base:\n{ours[:300]}\n{theirs[:300]}")
    check("groupe 6 v" in ours and "jamais" not in ours, f"content: {ours[:200]}")
    server.communicate("fin\n", timeout=30)
    console.communicate("", timeout=30)
    check(can_lock(path, DENIES_WRITING), "the lock goes with the server")
    tags, torn = commands(path)
    check(len(tags) == 6 * LOT and not torn, f"appended: {len(tags)} commands, torn {torn}")

    # a server killed in the middle of its commits leaves its last committed transaction
    random.seed(7)
    for round_ in range(3):
        path = os.path.join(folder, f"tuee{round_}.base")
        server, _ = start_server(path)
        server.stdin.write("boucle\n")
        wanted, seen = random.randint(1, 12), 0
        while seen < wanted:
            line = server.stdout.readline().strip()
            if line.startswith("ok "):
                seen = int(line[3:])
        os.kill(server.pid, signal.SIGKILL)
        server.wait()
        tags, torn = commands(path)
        # a kill between the writes of one batch leaves it torn at the end: readers skip it whole
        # and the next append cuts it, so only whole batches count
        check(len(tags) % LOT == 0, f"round {round_}: {len(tags)} commands, torn {torn}")
        check(len(tags) >= seen * LOT, f"round {round_}: {len(tags)} commands for {seen} commits seen")
        check(all(t == "MA" for t in tags), f"round {round_}: tags {set(tags)}")
        read = subprocess.run([tool, "lire", path], capture_output=True, text=True, timeout=60).stdout.strip()
        g = groups(read)
        check(g is not None, f"round {round_}: our reader: {read[:200]}")
        if g is not None:
            made = [x for x in g if " groupe " in x]
            check(len(made) == len(tags) // LOT, f"round {round_}: {len(made)} groups for {len(tags) // LOT} transactions")
            check("jamais" not in read, f"round {round_}: a rolled-back change was read")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("base transactionnelle: ok")
