# Qt's QTextBrowser, given the same plain paragraphs, selects the same text as our viewer for the
# same drags from the start of one word to the end of another: across three lines (the middle one
# whole), over more lines, and within one line in both directions.
import subprocess
import sys


def norm(text):
    return "\n".join(line.rstrip() for line in text.replace("\r\n", "\n").split("\n"))


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    rows = [line.split("\t") for line in out.splitlines()]
    failures = []
    for name, ours, qt in rows:
        ours, qt = ours.encode().decode("unicode_escape"), qt.encode().decode("unicode_escape")
        if norm(ours) != norm(qt):
            failures.append(f"{name}: ours {ours!r}, QTextBrowser {qt!r}")
    if len(rows) < 6:
        failures.append(f"only {len(rows)} drags")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{len(rows)} drags select the same text")


main()
