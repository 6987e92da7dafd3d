# Headless Chromium renders the gallery's HTML snippets beside our drawings on one review page,
# for a person to compare: the engine's rules are not CSS, so no difference fails the check;
# only a failure of Chromium or of our program does.
import html
import os
import subprocess
import sys

from PIL import Image
from paquets import requis


def main():
    tool, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    chromium = requis("chromium")
    lines = subprocess.run([tool, out], capture_output=True, text=True, check=True).stdout.split()
    snippets = list(zip(lines[0::2], lines[1::2]))

    # One browser start for every snippet: each lies in a frame of the same width and height as
    # its own window would have, one under the other, and the screenshot is cut back into them.
    heights = [max(int(h), 40) + 40 for _, h in snippets]
    frames = "".join(
        f'<iframe src="snippet_{n}.html" scrolling="no" style="display:block;border:0;margin:0;'
        f'width:260px;height:{h}px"></iframe>' for (n, _), h in zip(snippets, heights))
    page = os.path.join(out, "snippets.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><head><style>html,body{margin:0;padding:0}</style></head>"
                f"<body>{frames}</body></html>")
    shot = os.path.join(out, "chromium_all.png")
    if os.path.exists(shot):
        os.remove(shot)
    run = subprocess.run(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
         "--allow-file-access-from-files", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run",
         f"--user-data-dir={os.path.join(out, 'profile')}",
         f"--screenshot={shot}", f"--window-size=260,{sum(heights)}",
         "file://" + os.path.abspath(page)],
        capture_output=True, text=True, timeout=120)
    if run.returncode != 0 or not os.path.exists(shot):
        print(f"chromium failed: {run.stderr[-500:]}")
        return 1
    whole = Image.open(shot)
    top = 0
    for (n, _), h in zip(snippets, heights):
        whole.crop((0, top, 260, top + h)).save(os.path.join(out, f"chromium_{n}.png"))
        top += h
    rows = []
    for n, _ in snippets:
        with open(os.path.join(out, f"snippet_{n}.html"), encoding="utf-8") as f:
            source = f.read()
        body = source[source.index("<body>") + 6:source.index("</body>")]
        rows.append(f"<tr><td><pre>{html.escape(body)}</pre></td><td><img src=\"ours_{n}.png\"></td>"
                    f"<td><img src=\"chromium_{n}.png\"></td></tr>")
    review = os.path.join(out, "review.html")
    with open(review, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Extraits HTML</title>"
                "<style>td{vertical-align:top;border:1px solid #ccc;padding:4px}pre{white-space:pre-wrap;"
                "width:360px;font-size:11px}</style></head><body><table>"
                "<tr><th>Extrait</th><th>Notre moteur</th><th>Chromium</th></tr>" + "".join(rows) + "</table></body></html>")
    print(f"{len(rows)} snippets, review page: {review}")
    return 0 if rows else 1


if __name__ == "__main__":
    sys.exit(main())
