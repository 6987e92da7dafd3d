# The list's spreadsheet column names must equal openpyxl.utils.get_column_letter(n + 1) for columns 0 to 18,277.
import subprocess
import sys

from openpyxl.utils import get_column_letter

LAST = 18277

out = subprocess.run([sys.argv[1], str(LAST)], check=True, capture_output=True, text=True).stdout.split("\n")
wrong = []
for n in range(LAST + 1):
    expected = get_column_letter(n + 1)
    if out[n] != expected:
        wrong.append((n, out[n], expected))
if wrong:
    print(f"{len(wrong)} differences, first ones: {wrong[:10]}")
    sys.exit(1)
print(f"columns 0..{LAST}: identical")
