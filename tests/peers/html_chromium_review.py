# Headless Chromium renders the gallery's HTML snippets beside our drawings on one review page,
# for a person to compare: the engine's rules are not CSS, so no difference fails the check;
# only a failure of Chromium or of our program does.
import concurrent.futures
import html
import os
import shutil
import subprocess
import sys


def main():
    tool, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("chromium not found")
        return 1
    lines = subprocess.run([tool, out], capture_output=True, text=True, check=True).stdout.split()
    snippets = list(zip(lines[0::2], lines[1::2]))

    def shoot(item):
        n, height = item
        page = os.path.join(out, f"snippet_{n}.html")
        shot = os.path.join(out, f"chromium_{n}.png")
        if os.path.exists(shot):
            os.remove(shot)
        run = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             f"--user-data-dir={os.path.join(out, 'profile_' + n)}",
             f"--screenshot={shot}", f"--window-size=260,{max(int(height), 40) + 40}",
             "file://" + os.path.abspath(page)],
            capture_output=True, text=True, timeout=120)
        if run.returncode != 0 or not os.path.exists(shot):
            return f"chromium failed on snippet {n}: {run.stderr[-500:]}"
        return None

    # A few browsers at once: each start takes seconds.
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        errors = [e for e in pool.map(shoot, snippets) if e]
    if errors:
        print("\n".join(errors))
        return 1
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
