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

build="${BUILD_DIR:-build/test}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
fi
cmake --build "$build" --target domlobby_screens >/dev/null
tool=$(find "$build/tests/e2e" -type f -name domlobby_screens -perm -u+x | head -n 1)
[ -x "$tool" ] || { echo "FAIL: domlobby_screens was not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots="${SHOTS_DIR:-$work}"
mkdir -p "$shots"
export ASAN_OPTIONS=detect_leaks=0
unset QT_QPA_PLATFORM

# check <dir> <width> <height>: every shot's probes in the folder.
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
folder, W, H = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
orange = {"create", "register"}
problems = []
def magick(png, *args):
    return subprocess.run(["convert", png, *args], capture_output=True, text=True, check=True).stdout.strip()
for shot in ("tables", "details", "create-form"):
    png = f"{folder}/{shot}.png"
    boxes = {}
    for line in open(f"{folder}/{shot}.probes"):
        parts = line.split()
        if len(parts) != 5:
            problems.append(f"{shot}: {line.strip()}")
            continue
        boxes[parts[0]] = tuple(int(v) for v in parts[1:])
    for name, (x, y, w, h) in boxes.items():
        if x < -2 or y < -2 or x + w > W + 2 or y + h > H + 2:
            problems.append(f"{shot}: {name} {x},{y} {w}x{h} runs off the {W}x{H} screen")
            continue
        if name in orange:
            # Beside the label, inside the face.
            px, py = x + w // 2, y + max(4, h // 12)
            got = magick(png, "-format", f"%[hex:p{{{px},{py}}}]", "info:")[:6].lower()
            r, g, b = (int(got[i:i + 2], 16) for i in (0, 2, 4))
            if not (r > 190 and 60 < g < 190 and b < 90):
                problems.append(f"{shot}: {name} at ({px},{py}) is {got}, not the orange face")
        if name.endswith(".text") or name.endswith(".caption") or name.endswith(".value"):
            if w < 2 or h < 2:
                problems.append(f"{shot}: {name} is empty ({w}x{h})")
                continue
            sd = float(magick(png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray",
                              "-format", "%[fx:standard_deviation]", "info:"))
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
  echo "domino lobby $name: tables tab, tournament details and create form where their parts should be"
}

for locale in ka_GE en_US ru_RU; do
  run "$locale" 1280 720
  run "$locale" 844 390
done
echo "domino lobby screenshot check passed"
