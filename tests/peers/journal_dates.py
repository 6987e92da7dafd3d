# The event journal's dates must parse with Python's datetime.fromisoformat and name the instant and the zone offset.
import datetime
import os
import random
import re
import subprocess
import sys
import tempfile
import zoneinfo

tool = sys.argv[1]
form = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}(Z|[+-]\d{2}:\d{2})$")
random.seed(2026)
# Around the 2026 changes of summer time in Europe and America, and random instants.
instants = [1774746000000 + d for d in (-1, 0, 3_599_999, 3_600_000)]
instants += [1792890000000 + d for d in (-1, 0, 1)]
instants += [random.randrange(0, 4_102_444_800_000) for _ in range(500)]

failures = 0
for zone in ("Europe/Paris", "America/St_Johns", "UTC"):
    env = dict(os.environ, TZ=zone)
    with tempfile.TemporaryDirectory() as folder:
        requests = [f"ms {v}" for v in instants] + [f"event {folder}"]
        run = subprocess.run([tool], input="\n".join(requests) + "\n", capture_output=True, text=True, check=True, env=env)
    lines = run.stdout.splitlines()
    assert len(lines) == len(requests), (zone, len(lines), len(requests))
    tz = zoneinfo.ZoneInfo(zone)
    for v, got in zip(instants, lines):
        utc = datetime.datetime.fromtimestamp(v // 1000, datetime.timezone.utc)
        expected = utc.replace(microsecond=(v % 1000) * 1000).astimezone(tz)
        try:
            parsed = datetime.datetime.fromisoformat(got)
        except ValueError as e:
            print(f"{zone} {v}: {got!r} does not parse: {e}")
            failures += 1
            continue
        # Instants compared as numbers: Python never calls a time in the repeated hour equal across zones.
        if not form.match(got) or round(parsed.timestamp() * 1000) != v or parsed.utcoffset() != expected.utcoffset():
            print(f"{zone} {v}: expected {expected.isoformat(timespec='milliseconds')}, got {got}")
            failures += 1
        if (got.endswith("Z")) != (expected.utcoffset() == datetime.timedelta(0)):
            print(f"{zone} {v}: 'Z' only for a zero offset: {got}")
            failures += 1
    before, text, after = lines[-1].split(" ")
    parsed = datetime.datetime.fromisoformat(text)
    ms = parsed.timestamp() * 1000
    if not (int(before) - 1 <= ms <= int(after) + 1) or not form.match(text):
        print(f"{zone}: event dated {text}, recorded between {before} and {after}")
        failures += 1
    if parsed.utcoffset() != datetime.datetime.fromtimestamp(ms / 1000, tz).utcoffset():
        print(f"{zone}: event offset {parsed.utcoffset()} is not the zone's")
        failures += 1

print("journal dates:", "ok" if failures == 0 else f"{failures} failures")
sys.exit(1 if failures else 0)
