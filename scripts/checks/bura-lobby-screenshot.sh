#!/usr/bin/env bash
# Runs bura_lobby_screens under Xvfb: the app with the card game against the sandbox servers,
# driven through the pointer from the icon to the lobby's open tables, its create-table form and
# the details of the sandbox's sit-and-go, in Georgian, English and Russian at 1280x720 and
# 844x390. Checks each screenshot where the tool says the parts are: on the screen, the orange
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
cmake --build "$build" --target bura_lobby_screens >/dev/null
tool=$(find "$build/tests/e2e" -type f -name bura_lobby_screens -perm -u+x | head -n 1)
[ -x "$tool" ] || { echo "FAIL: bura_lobby_screens was not built"; exit 1; }

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
colours = {"create": "ff7a1a", "register": "ff7a1a", "panel": "2a2c2f"}
texts = {"header", "status", "caption", "value", "row0", "modes"}
problems = []
def magick(png, *args):
    return subprocess.run(["convert", png, *args], capture_output=True, text=True, check=True).stdout.strip()
for shot in ("tables", "create-form", "tournament"):
    png = f"{folder}/{shot}.png"
    boxes = {}
    for line in open(f"{folder}/{shot}.probes"):
        parts = line.split()
        if len(parts) != 5:
            problems.append(f"{shot}: {line.strip()}")
            continue
        boxes[parts[0]] = tuple(int(v) for v in parts[1:])
    for name, (x, y, w, h) in boxes.items():
        if x < -4 or y < -4 or x + w > W + 4 or y + h > H + 4 or w <= 0 or h <= 0:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if name in colours:
            # The turned design: a point a little inside the part's edge, away from its caption.
            px, py = x + w // 2, y + max(3, h // 12)
            got = magick(png, "-format", f"%[hex:p{{{px},{py}}}]", "info:")[:6].lower()
            want = colours[name]
            diff = max(abs(int(got[i:i + 2], 16) - int(want[i:i + 2], 16)) for i in (0, 2, 4))
            if diff > 60:
                problems.append(f"{shot}: {name} at ({px},{py}) is {got}, its art is about {want}")
        if name in texts:
            sd = float(magick(png, "-crop", f"{max(w, 1)}x{max(h, 1)}+{max(x, 0)}+{max(y, 0)}", "+repage",
                              "-colorspace", "gray", "-format", "%[fx:standard_deviation]", "info:"))
            if sd < 0.04:
                problems.append(f"{shot}: no text drawn in {name} (deviation {sd:.3f})")
if problems:
    print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
}

run() {
  local locale=$1 w=$2 h=$3 name="$1-$2x$3"
  if ! timeout 120 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$tool" --locale "$locale" --size "${w}x${h}" \
    --out "$shots/$name" >"$work/$name.log" 2>&1; then
    echo "FAIL: the $name run did not reach its three screens"
    grep -E "FAIL|ERROR|runtime error" "$work/$name.log" | head -20
    exit 1
  fi
  if ! check "$shots/$name" "$w" "$h"; then
    echo "FAIL: $name"
    exit 1
  fi
  echo "bura lobby $name: open tables, create form and tournament details where their parts should be"
}

for locale in ka_GE en_US ru_RU; do
  run "$locale" 1280 720
  run "$locale" 844 390
done
echo "bura lobby screenshot check passed"
