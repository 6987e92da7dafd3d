# Qt's QScrollArea with its bars as needed shows a bar for exactly the content sizes where the
# scroll box's MettreAJourBarres does: one table of content sizes around the box's size and the
# width of a bar, every combination of bars among them.
import subprocess
import sys


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    rows = [tuple(int(x) for x in line.split()) for line in out.splitlines()]
    failures = [f"content {w}x{h}: box H{oh} V{ov}, QScrollArea H{qh} V{qv}"
                for w, h, oh, ov, qh, qv in rows if (oh, ov) != (qh, qv)]
    seen = {(oh, ov) for _, _, oh, ov, _, _ in rows}
    if seen != {(0, 0), (0, 1), (1, 0), (1, 1)}:
        failures.append(f"the table misses bar combinations: {sorted(seen)}")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(rows)} content sizes agree")


main()
