# The row and column slot of every cell of span-heavy tables agrees with headless Chromium's
# table model: a page script writes where Chromium placed each cell (fixed 40-pixel columns),
# read back with --dump-dom. Columns in which no cell starts are dropped on both sides. Our grid
# cuts a column span at the widest row's number of cells, where Chromium widens the table: the
# tables in which Chromium places a cell's span beyond that are left out (and counted).
import html
import json
import random
import re
import subprocess
import sys
import tempfile
from paquets import requis

COL = 40
ROW = 20


def random_table(rng):
    # A first row of single cells, wide enough that most spans fit in the grid.
    out = ["<tr>" + "<td>x</td>" * rng.randint(6, 10) + "</tr>"]
    for _ in range(rng.randint(1, 6)):
        cells = []
        for _ in range(rng.randint(1, 5)):
            attrs = ""
            if rng.random() < 0.35:
                attrs += ' rowspan="%d"' % rng.randint(2, 4)
            if rng.random() < 0.3:
                attrs += ' colspan="%d"' % rng.randint(2, 3)
            cells.append("<td%s>x</td>" % attrs)
        out.append("<tr>" + "".join(cells) + "</tr>")
    return "<table>" + "".join(out) + "</table>"


FIXED = [
    '<table><tr><td rowspan="2">A</td><td>B</td></tr><tr><td rowspan="2">C</td><td>D</td></tr><tr><td>E</td><td>F</td></tr></table>',
    '<table><tr><td>A</td><td rowspan="3">B</td></tr><tr><td rowspan="2">C</td><td>D</td></tr><tr><td>E</td><td>F</td></tr></table>',
    '<table><tr><td>X</td><td rowspan="2">Y</td><td>Z</td></tr><tr><td colspan="3">A</td><td>B</td></tr></table>',
    '<table><tr><td colspan="3">A</td></tr><tr><td>B</td><td>C</td></tr></table>',
    '<table><tr><td rowspan="9">A</td><td colspan="2" rowspan="2">B</td></tr><tr><td>C</td></tr><tr><td>D</td><td>E</td><td>F</td></tr></table>',
]

SCRIPT = """
<script>
const out = [];
for (const t of document.querySelectorAll('table')) {
  const box = t.getBoundingClientRect();
  const cells = [];
  for (const tr of t.rows) for (const td of tr.cells) {
    const r = td.getBoundingClientRect();
    cells.push([tr.rowIndex, Math.round((r.left - box.left) / %d), td.colSpan]);
  }
  out.push(cells);
}
document.getElementById('out').textContent = JSON.stringify(out);
</script>
""" % COL


def page(tables):
    style = ("<style>table{border-collapse:separate;border-spacing:0;table-layout:fixed;margin:0 0 8px 0}"
             "td{padding:0;border:0;height:%dpx;font-size:1px;line-height:1px;overflow:hidden}</style>" % ROW)
    body = []
    for t in tables:
        cols = 64
        colgroup = "<colgroup>" + ("<col style='width:%dpx'>" % COL) * cols + "</colgroup>"
        body.append(t.replace("<table>", "<table style='width:%dpx'>" % (COL * cols) + colgroup, 1))
    return "<!DOCTYPE html><html><head>" + style + "</head><body>" + "".join(body) + "<pre id='out'></pre>" + SCRIPT + "</body></html>"


def chromium_slots(tables):
    exe = requis("chromium")
    with tempfile.TemporaryDirectory() as tmp:
        path = tmp + "/tables.html"
        with open(path, "w", encoding="utf-8") as f:
            f.write(page(tables))
        dom = subprocess.run([exe, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + tmp + "/profile",
                              "--disable-background-networking", "--disable-component-update",
                              "--disable-sync", "--no-first-run", "--disable-quic",
                              "--dump-dom", "file://" + path], capture_output=True, text=True, timeout=90).stdout
    m = re.search(r"<pre id=\"out\">(.*?)</pre>", dom, re.S)
    if not m:
        raise SystemExit("no slots in Chromium's page")
    return json.loads(html.unescape(m.group(1)))


def drop_empty_columns(slots):
    starts = sorted({c for _, c in slots})
    rank = {c: k for k, c in enumerate(starts)}
    return [(r, rank[c]) for r, c in slots]


def main():
    rng = random.Random(20261214)
    tables = FIXED + [random_table(rng) for _ in range(400)]
    theirs = chromium_slots(tables)
    out = subprocess.run([sys.argv[1]], input="\n".join(tables) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    failures = []
    cells = 0
    compared = 0
    for table, line, their in zip(tables, out, theirs):
        ours = [tuple(int(x) for x in p.split(",")) for p in line.split()]
        widest = max(table_rows.count("<td") for table_rows in table.split("<tr>")[1:])
        if any(c + span > widest for _, c, span in their):
            continue
        compared += 1
        their = drop_empty_columns([(r, c) for r, c, _ in their])
        cells += len(their)
        if ours != their:
            failures.append(f"{table}\n  ours     {ours}\n  chromium {their}")
    if len(out) != len(tables) or len(theirs) != len(tables):
        failures.append(f"{len(out)} answers from the tool, {len(theirs)} from Chromium, for {len(tables)} tables")
    if compared < 100:
        failures.append(f"only {compared} tables compared")
    for f in failures[:20]:
        print(f)
    print(f"{compared} tables of {len(tables)} compared (the others cut a span at the grid), {cells} cells, "
          f"{len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
