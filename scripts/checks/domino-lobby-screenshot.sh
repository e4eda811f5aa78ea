#!/usr/bin/env bash
# Runs domlobby_screens under Xvfb: the app with the domino lobby against the sandbox servers,
# driven through the pointer to the tables tab with an open table, a tournament's details and
# the create-table form, in Georgian, English and Russian at 1280x720 and 844x390. Checks each
# screenshot where the tool says the parts are: on the screen, the orange buttons in their art's
# colour, text drawn in the labels, the play button and its arrow inside their row and the
# facts' captions beside their values. Uses the test build (build/test unless BUILD_DIR says
# otherwise). SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
. scripts/checks/lib/screens.sh
build_tool domlobby_screens

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
sys.path.insert(0, "scripts/checks/lib")
from probes import colour_at, deviation, read_probes
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
orange = {"create", "register"}
problems = []
for shot in ("tables", "details", "create-form"):
    png = f"{folder}/{shot}.png"
    boxes = read_probes(folder, shot, problems)
    for name, (x, y, w, h) in boxes.items():
        if x < -2 or y < -2 or x + w > W + 2 or y + h > H + 2:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if name in orange:
            # Beside the label, inside the face.
            px, py = x + w // 2, y + max(4, h // 12)
            got = colour_at(png, px, py)
            r, g, b = (int(got[i:i + 2], 16) for i in (0, 2, 4))
            if not (r > 190 and 60 < g < 190 and b < 90):
                problems.append(f"{shot}: {name} at ({px},{py}) is {got}, not the orange face")
        if name.endswith(".text") or name.endswith(".caption") or name.endswith(".value"):
            if w < 2 or h < 2:
                problems.append(f"{shot}: {name} is empty ({w}x{h})")
                continue
            sd = deviation(png, x, y, w, h)
            if sd < 0.05:
                problems.append(f"{shot}: no text drawn in {name} (deviation {sd:.3f})")
    if shot == "tables" and {"row0", "row0.play", "row0.arrow"} <= boxes.keys():
        rx, ry, rw, rh = boxes["row0"]
        for part in ("row0.play", "row0.arrow"):
            x, y, w, h = boxes[part]
            if x < rx - 1 or y < ry - 1 or x + w > rx + rw + 1 or y + h > ry + rh + 1:
                problems.append(f"tables: {part} {boxes[part]} sticks out of its row {boxes['row0']}")
    if shot == "details":
        # The turned screen: a fact's value follows its caption along the row, without overlap.
        for row in range(3):
            c, v = boxes.get(f"fact{row}.caption"), boxes.get(f"fact{row}.value")
            if c and v and v[1] + v[3] > c[1] + 2:
                problems.append(f"details: fact {row}'s value {v} overlaps its caption {c}")
if problems:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}

TOOL_TIMEOUT=120 run_screens "domino lobby" "tables tab, tournament details and create form where their parts should be"
echo "domino lobby screenshot check passed"
