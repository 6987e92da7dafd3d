# Xvfb and xdotool: on a real X server, resting the pointer on a text tab opens its menu after about 1.5 s, and moving the pointer onto another window closes it.
import subprocess
import sys
import threading
import time

import serveur_x

tool = sys.argv[1]
xvfb, env = serveur_x.demarrer(("xdotool",))
failures = []
lines = []
lock = threading.Lock()


def reader(stream):
    for line in stream:
        with lock:
            lines.append((time.monotonic(), line.split()))


def wait_for(words, since, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        with lock:
            for t, w in lines:
                if t >= since and w == words:
                    return t
        time.sleep(0.02)
    return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], env=env, check=True, timeout=20)


program = subprocess.Popen([tool], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
threading.Thread(target=reader, args=(program.stdout,), daemon=True).start()
try:
    start = time.monotonic()
    ready = None
    while ready is None and time.monotonic() < start + 20:
        with lock:
            ready = next((w for _, w in lines if w and w[0] == "ready"), None)
        time.sleep(0.05)
    if ready is None:
        raise SystemExit("the program did not start")
    tx, ty, ox, oy = map(int, ready[1:])
    xdotool("mousemove", "5", "5")
    time.sleep(0.2)
    rest = time.monotonic()
    xdotool("mousemove", str(tx), str(ty))
    opened = wait_for(["menu", "1"], rest, 5)
    if opened is None:
        failures.append("resting on the tab opened no menu")
    else:
        delay = opened - rest
        print(f"menu opened after {delay:.2f} s")
        if not 1.3 <= delay <= 2.5:
            failures.append(f"the menu opened after {delay:.2f} s, not about 1.5 s")
        moved = time.monotonic()
        xdotool("mousemove", str(ox), str(oy))
        if wait_for(["menu", "0"], moved, 3) is None:
            failures.append("the menu stayed open with the pointer on another window")
finally:
    program.stdin.close()
    try:
        program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()
    xvfb.terminate()
    xvfb.wait()
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
