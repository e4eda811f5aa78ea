"""Reading a screen tool's grabs and part boxes, for the checks' own probe rules."""
import subprocess


def magick(png, *args):
    return subprocess.run(["convert", png, *args], capture_output=True, text=True, check=True).stdout.strip()


def read_probes(folder, shot, problems):
    """The boxes of <folder>/<shot>.probes by name; a line that is not "name x y w h" is a problem."""
    boxes = {}
    for line in open(f"{folder}/{shot}.probes"):
        parts = line.split()
        if len(parts) != 5:
            problems.append(f"{shot}: {line.strip()}")
            continue
        boxes[parts[0]] = tuple(int(v) for v in parts[1:])
    return boxes


def colour_at(png, x, y):
    """The pixel's colour as lower-case rrggbb."""
    return magick(png, "-format", f"%[hex:p{{{x},{y}}}]", "info:")[:6].lower()


def colour_distance(got, want):
    return max(abs(int(got[i:i + 2], 16) - int(want[i:i + 2], 16)) for i in (0, 2, 4))


def deviation(png, x, y, w, h):
    """The grey level's standard deviation inside the box: near 0 where nothing is drawn."""
    return float(magick(png, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "gray",
                        "-format", "%[fx:standard_deviation]", "info:"))
