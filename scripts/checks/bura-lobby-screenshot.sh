#!/usr/bin/env bash
# Runs bura_lobby_screens under Xvfb: the app with the card game against the sandbox servers,
# driven through the pointer from the icon to the lobby's open tables, its create-table form, its
# tournaments list and the details of the sandbox's sit-and-go, in Georgian, English and Russian
# at 1280x720 and 844x390. Checks each screenshot where the tool says the parts are: on the screen, the orange
# buttons in their art's colour, the details on their dark panel, text drawn in the titles,
# captions and values. Uses the test build (build/test unless BUILD_DIR says otherwise).
# SHOTS_DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -f sandbox/game_server/bura/BuraTournamentService.cpp ] || [ ! -d src/games/bura/lobbyview ]; then
  echo "bura lobby screenshot check skipped: the card game's lobby or tournament server is not in this tree"
  exit 0
fi

. scripts/checks/lib/setup.sh
. scripts/checks/lib/screens.sh
build_tool bura_lobby_screens

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
sys.path.insert(0, "scripts/checks/lib")
from probes import colour_at, colour_distance, deviation, read_probes
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
colours = {"create": "ff7a1a", "register": "ff7a1a", "panel": "2a2c2f"}
texts = {"header", "status", "caption", "value", "row0", "modes"}
problems = []
for shot in ("tables", "create-form", "tournaments", "tournament"):
    png = f"{folder}/{shot}.png"
    boxes = read_probes(folder, shot, problems)
    for name, (x, y, w, h) in boxes.items():
        if x < -4 or y < -4 or x + w > W + 4 or y + h > H + 4 or w <= 0 or h <= 0:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if name in colours:
            # The turned design: a point a little inside the part's edge, away from its caption.
            px, py = x + w // 2, y + max(3, h // 12)
            got = colour_at(png, px, py)
            want = colours[name]
            diff = colour_distance(got, want)
            if diff > 60:
                problems.append(f"{shot}: {name} at ({px},{py}) is {got}, its art is about {want}")
        if name in texts:
            sd = deviation(png, max(x, 0), max(y, 0), max(w, 1), max(h, 1))
            if sd < 0.04:
                problems.append(f"{shot}: no text drawn in {name} (deviation {sd:.3f})")
if problems:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}

TOOL_TIMEOUT=120 run_screens "bura lobby" "open tables, create form and tournament details where their parts should be"
echo "bura lobby screenshot check passed"
