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
cmake --build "$build" --target bg_offer_screens >/dev/null
tool=$(find "$build/tests/e2e" -type f -name bg_offer_screens -perm -u+x | head -n 1)
[ -x "$tool" ] || { echo "FAIL: bg_offer_screens was not built"; exit 1; }

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
colours = {"accept": "ffd220", "double": "ffd220", "create": "ffd220", "decline": "c9c9c9",
           "close": "c9c9c9", "yes": "2fa84a", "no": "d8312a"}
texts = {"title", "message", "user", "header"}
problems = []
def magick(png, *args):
    return subprocess.run(["convert", png, *args], capture_output=True, text=True, check=True).stdout.strip()
for shot in ("double-offer", "create-form", "wait-list"):
    png = f"{folder}/{shot}.png"
    boxes = {}
    for line in open(f"{folder}/{shot}.probes"):
        parts = line.split()
        if len(parts) != 5:
            problems.append(f"{shot}: {line.strip()}")
            continue
        boxes[parts[0]] = tuple(int(v) for v in parts[1:])
    for name, (x, y, w, h) in boxes.items():
        kind = name.split(".")[-1]
        if x < 0 or y < 0 or x + w > W + 20 or y + h > H:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if kind in colours:
            px = x + (8 if kind in ("yes", "no") else 4)  # inside the art, left of the caption or mark
            got = magick(png, "-format", f"%[hex:p{{{px},{y + h // 2}}}]", "info:")[:6].lower()
            want = colours[kind]
            diff = max(abs(int(got[i:i + 2], 16) - int(want[i:i + 2], 16)) for i in (0, 2, 4))
            if diff > 50:
                problems.append(f"{shot}: {name} at ({px},{y + h // 2}) is {got}, its art is about {want}")
        if kind in texts:
            sd = float(magick(png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray",
                              "-format", "%[fx:standard_deviation]", "info:"))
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

run() {
  local locale=$1 w=$2 h=$3 name="$1-$2x$3"
  if ! timeout 300 xvfb-run -a -s "-screen 0 ${w}x${h}x24" "$tool" --locale "$locale" --size "${w}x${h}" \
    --out "$shots/$name" >"$work/$name.log" 2>&1; then
    echo "FAIL: the $name run did not reach its three screens"
    grep -E "FAIL|ERROR|runtime error" "$work/$name.log" | head -20
    exit 1
  fi
  if ! check "$shots/$name" "$w" "$h"; then
    echo "FAIL: $name"
    exit 1
  fi
  echo "offers $name: double offer, create form and wait list where their parts should be"
}

for locale in ka_GE en_US ru_RU; do
  run "$locale" 1280 720
  run "$locale" 844 390
done
echo "table offers screenshot check passed"
