# The HTML of menu listings, drawn-picture listings and title hints must parse with Python's
# html.parser as well-formed markup, and every user text must come back as text, never as markup.
import json
import re
import subprocess
import sys
from html.parser import HTMLParser

VOID = {"img", "br", "ornafont"}
# ornafont: the engine's own icon-font tag.
ALLOWED = {"table", "tr", "td", "th", "div", "img", "span", "font", "ornafont"}
MARKER = re.compile(r"^<velloriahtml!>\[\d+\]")


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag not in ALLOWED:
            self.errors.append(f"unexpected tag <{tag}>")
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in ALLOWED:
            self.errors.append(f"unexpected tag <{tag}/>")

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.stack[-1:] or 'nothing'}")
            return
        self.stack.pop()

    def handle_data(self, data):
        self.text.append(data)

    def handle_comment(self, data):
        self.errors.append(f"comment <!--{data}-->")

    def unknown_decl(self, data):
        self.errors.append(f"declaration {data}")

    def handle_decl(self, decl):
        self.errors.append(f"declaration {decl}")

    def handle_pi(self, data):
        self.errors.append(f"processing instruction {data}")


def expected_texts(kind, text):
    if kind == "menu":
        i = text.find("&")
        return [text if i < 0 else text[:i] + text[i + 1:]]
    return [text]


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True).stdout
    failures = []
    counts = {}
    for line in out.splitlines():
        record = json.loads(line)
        kind, html = record["kind"], record["html"]
        counts[kind] = counts.get(kind, 0) + 1
        if not html:
            failures.append(f"{kind}: empty for {record['texts']}")
            continue
        if kind == "hint":
            if not MARKER.match(html):
                failures.append(f"hint without the HTML marker: {html[:60]}")
            html = MARKER.sub("", html)
        checker = Checker()
        checker.feed(html)
        checker.close()
        if checker.stack:
            checker.errors.append(f"left open: {checker.stack}")
        parsed = "".join(checker.text)
        for t in record["texts"]:
            for e in expected_texts(kind, t):
                if e not in parsed:
                    checker.errors.append(f"user text {e!r} not found as text")
        for e in checker.errors:
            failures.append(f"{kind} {record['texts']}: {e}")
    if counts.get("menu", 0) < 5 or counts.get("images", 0) < 10 or counts.get("hint", 0) < 5:
        failures.append(f"too few HTML texts printed: {counts}")
    for f in failures[:40]:
        print(f)
    print(f"{counts}, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
