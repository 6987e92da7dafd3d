# Every hint and debug text the list's hint tests keep must parse with Python's html.parser as well-formed HTML (each tag closed in order), carry no markup that came from the data (values are escaped text), and be read back unchanged in structure by html5lib, which recovers HTML as a browser does.
import json
import os
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

import html5lib

MARKER = "<velloriahtml!>"
VOID = {"br", "img", "hr", "input", "meta", "link", "ornafont"}
# Tags the data of the tests tries to smuggle in: none may appear as a tag.
FORBIDDEN = {"script", "img", "a", "iframe", "style"}
# Texts of the tests' data that must come back as plain text wherever they appear.
HOSTILE = ["<script>alert(1)</script>", "<img src=x onerror=y>", "<a href=\"https://piege.fr\">ici</a>",
           "<b>faux</b>", "<A>", "<1>", "<2>"]


class Strict(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.data = []
        self.tags = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.tags.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> closes %r" % (tag, self.stack[-1] if self.stack else None))
        else:
            self.stack.pop()

    def handle_data(self, data):
        self.data.append(data)

    def handle_comment(self, data):
        self.errors.append("comment %r" % data)

    def handle_decl(self, decl):
        self.errors.append("declaration %r" % decl)

    def handle_pi(self, data):
        self.errors.append("processing instruction %r" % data)

    def unknown_decl(self, data):
        self.errors.append("unknown declaration %r" % data)


def strip_marker(text):
    if not text.startswith(MARKER):
        return text
    rest = text[len(MARKER):]
    if rest.startswith("["):
        end = rest.find("]")
        if end > 0:
            return rest[end + 1:]
    return rest


def element_names(node, out):
    for child in node:
        tag = child.tag.split("}")[-1] if isinstance(child.tag, str) else ""
        if tag:
            out.append(tag)
        element_names(child, out)
    return out


def check(entry):
    text = strip_marker(entry["texte"])
    p = Strict()
    p.feed(text)
    p.close()
    problems = list(p.errors)
    if p.stack:
        problems.append("left open: %r" % p.stack)
    bad = FORBIDDEN.intersection(p.tags)
    if bad:
        problems.append("markup from the data: %r" % sorted(bad))
    joined = "".join(p.data)
    raw = text
    for h in HOSTILE:
        if h in raw:
            problems.append("unescaped value %r" % h)
    # html5lib: the same elements come back (tables may gain their tbody).
    tree = html5lib.parseFragment(text, treebuilder="etree", namespaceHTMLElements=False)
    recovered = [t for t in element_names(tree, []) if t != "tbody"]
    ours = [t for t in p.tags if t != "ornafont"]
    if recovered != ours:
        problems.append("recovered as %r, written as %r" % (recovered, ours))
    return problems, joined


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "textes.jsonl")
        env = dict(os.environ)
        env["VW_TEXTES_BULLES"] = out
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        run = subprocess.run([binary, "--gtest_filter=BullesListe.*:DebugListe.*:PersonnalisationListe.*:LignesFixesBas.BullesDesControles"],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=110)
        if run.returncode != 0:
            sys.stdout.write(run.stdout.decode("utf-8", "replace")[-4000:])
            print("the hint tests failed")
            return 1
        with open(out, encoding="utf-8") as f:
            entries = [json.loads(line) for line in f if line.strip()]
    if len(entries) < 15:
        print("too few texts kept: %d" % len(entries))
        return 1
    failures = 0
    seen_hostile = set()
    for e in entries:
        problems, data = check(e)
        for h in HOSTILE:
            if h in data:
                seen_hostile.add(h)
        if problems:
            failures += 1
            print("%s: %s\n  %s" % (e["test"], "; ".join(problems), e["texte"][:400]))
    # The hostile values were there, as text.
    for h in ["<script>alert(1)</script>", "<img src=x onerror=y>", "<a href=\"https://piege.fr\">ici</a>"]:
        if h not in seen_hostile:
            print("value never seen as text: %r" % h)
            failures += 1
    print("%d texts checked, %d failing" % (len(entries), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
