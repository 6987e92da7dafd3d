# Our ISO 8601 texts of the 1601-based millisecond time base must agree with Python's datetime.
import datetime
import random
import subprocess
import sys

tool = sys.argv[1]
base = datetime.datetime(1601, 1, 1)
random.seed(1601)
values = [0, 1, 999, 86_400_000, 11_644_473_600_000, 13_370_000_000_250]
values += [random.randrange(0, 265_000_000_000_000) for _ in range(2000)]   # up to year ~9999
texts = ["2024-10-14T08:30:00.250Z", "2000-02-29T23:59:59.999Z", "1601-01-01T00:00:00.000Z"]
bad = ["2024-13-14T08:30:00.250Z", "2023-02-29T00:00:00.000Z", "2024-10-14 08:30:00.250Z"]

requests = [f"ms {v}" for v in values] + [f"iso {t}" for t in texts + bad]
run = subprocess.run([tool], input="\n".join(requests) + "\n", capture_output=True, text=True, check=True)
lines = run.stdout.splitlines()
assert len(lines) == len(requests), (len(lines), len(requests))

failures = 0
for v, got in zip(values, lines):
    d = base + datetime.timedelta(milliseconds=v)
    expected = d.strftime("%Y-%m-%dT%H:%M:%S.") + f"{d.microsecond // 1000:03d}Z"
    if got != expected:
        print(f"ms {v}: expected {expected}, got {got}")
        failures += 1
for t, got in zip(texts, lines[len(values):]):
    d = datetime.datetime.strptime(t, "%Y-%m-%dT%H:%M:%S.%fZ")
    expected = (d - base) // datetime.timedelta(milliseconds=1)
    if got != str(expected):
        print(f"iso {t}: expected {expected}, got {got}")
        failures += 1
for t, got in zip(bad, lines[len(values) + len(texts):]):
    try:
        datetime.datetime.strptime(t, "%Y-%m-%dT%H:%M:%S.%fZ")
        python_refuses = False
    except ValueError:
        python_refuses = True
    if not python_refuses or not got.startswith("erreur "):
        print(f"iso {t}: a refusal expected, got {got}")
        failures += 1
sys.exit(1 if failures else 0)
