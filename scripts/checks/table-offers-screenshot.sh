#!/usr/bin/env bash
# Runs bg_offer_screens under Xvfb: the app with the backgammon table against the sandbox
# servers, driven through the pointer to the sandbox opponent's double offer, the create-table
# form after a match and the owner's wait list with two join offers, in Georgian, English and
# Russian at 1280x720 and 844x390. Checks each screenshot where the tool says the parts are: on
# the screen, the buttons in their art's colours, text drawn in the labels, the double offer's
# message between its title and its buttons. Uses the test build (build/test unless BUILD_DIR
# says otherwise). SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/checks/lib/setup.sh
. scripts/checks/lib/screens.sh
build_tool bg_offer_screens

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
sys.path.insert(0, "scripts/checks/lib")
from probes import colour_at, colour_distance, deviation, read_probes
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
colours = {"accept": "ffd220", "double": "ffd220", "create": "ffd220", "decline": "c9c9c9",
           "close": "c9c9c9", "yes": "2fa84a", "no": "d8312a"}
texts = {"title", "message", "user", "header"}
problems = []
for shot in ("double-offer", "create-form", "wait-list"):
    png = f"{folder}/{shot}.png"
    boxes = read_probes(folder, shot, problems)
    for name, (x, y, w, h) in boxes.items():
        kind = name.split(".")[-1]
        if x < 0 or y < 0 or x + w > W + 20 or y + h > H:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if kind in colours:
            px = x + (8 if kind in ("yes", "no") else 4)  # inside the art, left of the caption or mark
            got = colour_at(png, px, y + h // 2)
            want = colours[kind]
            diff = colour_distance(got, want)
            if diff > 50:
                problems.append(f"{shot}: {name} at ({px},{y + h // 2}) is {got}, its art is about {want}")
        if kind in texts:
            sd = deviation(png, x, y, w, h)
            if sd < 0.06:
                problems.append(f"{shot}: no text drawn in {name} (deviation {sd:.3f})")
    if shot == "double-offer" and {"title", "message", "accept"} <= boxes.keys():
        title, message, accept = boxes["title"], boxes["message"], boxes["accept"]
        if message[1] < title[1] + title[3] - 2 or message[1] + message[3] > accept[1] + 2:
            problems.append(f"{shot}: the message {message} is not between the title {title} and the buttons {accept}")
if problems:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}

run_screens "offers" "double offer, create form and wait list where their parts should be"
echo "table offers screenshot check passed"
