# Qt's QProgressBar::text() with its percentage format "%p%" gives the same text as our progress
# bar writes, over a table of ranges and positions.
import subprocess
import sys


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    rows = [line.split("\t") for line in out.splitlines()]
    failures = [f"range {lo}..{hi} at {pos}: ours '{ours}', QProgressBar '{qt}'"
                for lo, hi, pos, ours, qt in rows if ours != qt]
    if len(rows) < 100:
        failures.append(f"only {len(rows)} rows")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(rows)} ranges and positions agree")


main()
