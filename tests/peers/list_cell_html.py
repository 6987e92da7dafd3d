# The HTML a list cell hands to its HTML engine must parse with Python's html.parser: one div with the alignment's style, line breaks as empty br tags, and data equal to the plain text (every plain character escaped).
import html
import json
import random
import subprocess
import sys
from html.parser import HTMLParser

STYLES = {0: "", 1: "text-align: right;", 2: "text-align: center;"}
PIECES = ["<", ">", "&", "\"", "'", "&amp;", "&lt;b&gt;", "<br />", "<script>alert(1)</script>", "%1", "%2",
          "é", "Œuvre", "Ünïcödé", "日本", "😀", "\t", "a\r\nb", "c\nd", "  ", "<div style=\"x\">", "]]>", "<!--"]
WORDS = ["zèbre", "mot", "liste", "cellule", "texte", "valeur", "école", "numéro"]


class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.events = []

    def handle_starttag(self, tag, attrs):
        self.events.append(("start", tag, attrs))

    def handle_startendtag(self, tag, attrs):
        self.events.append(("startend", tag, attrs))

    def handle_endtag(self, tag):
        self.events.append(("end", tag, None))

    def handle_data(self, data):
        self.events.append(("data", data, None))

    def handle_comment(self, data):
        self.events.append(("comment", data, None))

    def handle_decl(self, decl):
        self.events.append(("decl", decl, None))

    def handle_pi(self, data):
        self.events.append(("pi", data, None))

    def unknown_decl(self, data):
        self.events.append(("unknown", data, None))


def random_text(rng):
    parts = []
    for _ in range(rng.randint(6, 16)):
        parts.append(rng.choice(PIECES) if rng.random() < 0.4 else rng.choice(WORDS))
    return " ".join(parts)


def check_wrapper(text, align, produced):
    reader = Reader()
    reader.feed(produced)
    reader.close()
    ev = reader.events
    if not ev or ev[0][:2] != ("start", "div") or ev[-1][:2] != ("end", "div"):
        return "not one div: %r" % produced
    if ev[0][2] != [("style", STYLES[align])]:
        return "style %r for alignment %d" % (ev[0][2], align)
    data = []
    for kind, value, attrs in ev[1:-1]:
        if kind == "data":
            data.append(value)
        elif kind == "startend" and value == "br" and not attrs:
            data.append("\n")
        else:
            return "unexpected %s %r in %r" % (kind, value, produced)
    expected = text.replace("\r", "")
    if "".join(data) != expected:
        return "data %r != %r" % ("".join(data), expected)
    return None


def run(tool, args, lines):
    out = subprocess.run([tool] + args, input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout
    return [json.loads(l) for l in out.splitlines()]


def main():
    tool = sys.argv[1]
    rng = random.Random(20261214)
    cases = [(random_text(rng), rng.randint(0, 2)) for _ in range(400)]
    cases += [("a\r\nb " * 30, 0), ("<b>" * 40, 1), ("&" * 100, 2), ("mot\nmot " * 20, 0)]
    answers = run(tool, [], [json.dumps({"t": t, "a": a}) for t, a in cases])
    if len(answers) != len(cases):
        print("expected %d answers, got %d" % (len(cases), len(answers)))
        return 1
    failures = []
    wrapped = 0
    for (text, align), answer in zip(cases, answers):
        if answer["h"] is None:
            continue
        wrapped += 1
        problem = check_wrapper(text, align, answer["h"])
        if problem:
            failures.append(problem)
    if wrapped < len(cases) // 2:
        failures.append("only %d of %d texts went through the HTML document" % (wrapped, len(cases)))

    # Documents kept by the row source: drawn selected, searched and captured, their text is
    # handed to the engine unchanged and still parses to the same data.
    snippets = []
    for _ in range(100):
        cells = "".join("<td>%s</td>" % html.escape(random_text(rng)) for _ in range(rng.randint(1, 3)))
        snippets.append("<ul><li>%s</li><li><b>%s</b></li></ul><table><tr>%s</tr></table>"
                        % (html.escape(random_text(rng)), html.escape(random_text(rng)), cells))
    docs = run(tool, ["cache"], [json.dumps({"t": s}) for s in snippets])
    for snippet, answer in zip(snippets, docs):
        if answer["h"] != snippet:
            failures.append("document changed: %r -> %r" % (snippet, answer["h"]))

    for f in failures[:20]:
        print(f)
    print("%d wrappers checked, %d documents, %d failures" % (wrapped, len(docs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
