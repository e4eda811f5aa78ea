#!/usr/bin/env python3
"""Backgammon positions from random legal play, for the rules engine's count table and benchmark.

A second, independent reading of the table module's move rules (Georgian, International, Long):
it judges single distances exactly as the client's rules engine must, so the C++ engine is
checked against it position by position.

  generate_positions.py targets > rule_targets.txt
      positions within turns, with the legal targets of every checker of the side to move
  generate_positions.py bench VARIANT COUNT > positions.txt
      positions at the start of a turn (VARIANT 1 Georgian, 3 Long), in the benchmark's format

Numbering is local to the side to move: 1..24 points (it moves from 24 toward 1, home 1..6),
25 its bar, 0 the opponent's bar, 27 its tray, 26 the opponent's tray. Python standard library only;
the seeds are fixed, so the output is the same at every run.
"""

import random
import sys

GEORGIAN, INTERNATIONAL, LONG = 1, 2, 3
EMPTY, WHITE, BLACK = 0, 1, 2
USER_BAR, OPP_BAR, USER_TRAY, OPP_TRAY = 25, 0, 27, 26


class Turn:
    """The roll and the moves made so far in the turn, as the rules read them."""

    def __init__(self, dice1, dice2, steps):
        self.dice1, self.dice2 = dice1, dice2
        self.amount = steps          # die steps left
        self.initial = steps         # die steps of the whole roll
        self.moves = []              # records (start, raw end, steps, [hit points])

    def is_double(self):
        return self.dice1 == self.dice2

    def distances(self):
        if self.is_double():
            n = self.amount if self.amount != 0 else self.initial
            return [k * self.dice1 for k in range(1, n + 1)]
        hi, lo = max(self.dice1, self.dice2), min(self.dice1, self.dice2)
        return [hi, lo, hi + lo]


class Board:
    """28 places; each a list of checkers (colour, home-killer flag), the last one on top."""

    def __init__(self):
        self.stacks = [[] for _ in range(28)]

    def count(self, i):
        return len(self.stacks[i])

    def color(self, i):
        return self.stacks[i][-1][0] if self.stacks[i] else EMPTY

    def put(self, i, n, color):
        self.stacks[i] = [(color, False) for _ in range(n)]

    def copy(self):
        b = Board()
        b.stacks = [list(s) for s in self.stacks]
        return b


def check_rule(variant, board, turn, start, dice, color):
    """May the checker on `start` move `dice` places? Highlighting's form of the question:
    the turn's moves so far are the previous moves, nothing is being sent, no jump check."""
    t = start - dice
    prev = turn.moves

    def own(i):
        return board.color(i) == color

    def opposing(i):
        c = board.color(i)
        return c != color and c != EMPTY

    def place_ok(n):
        if t >= 1:
            return not (opposing(t) and board.count(t) > n)
        if any(own(i) for i in range(7, 26)):
            return False
        if t == 0:
            return True
        if start == 6:
            return False
        return not any(own(i) for i in range(start + 1, 7))

    def single_opposing(i):
        return board.count(i) == 1 and opposing(i)

    if variant == INTERNATIONAL:
        return place_ok(1)

    if variant == LONG:
        if not place_ok(0):
            return False
        # The head (24) is left once a turn; a second time only on a double, at a distance of 3
        # or more, while 14 checkers are still there.
        if prev and start == 24 and any(m[0] == 24 for m in prev):
            if not (turn.is_double() and dice >= 3 and board.count(24) == 14):
                return False
        if t < 1:
            return True
        if any(opposing(i) for i in range(13, 19)):
            return True
        if own(t):
            return True
        count = 0
        for step in (1, -1):
            i = t
            while True:
                i += step
                if i > 24:
                    i = 1
                if i < 1:
                    i = 24
                if not own(i):
                    break
                if i == start and board.count(i) == 1:
                    break
                count += 1
                if count >= 5:
                    return False
        return True

    # Georgian: International blocking and bear-off, then the home killer.
    if not place_ok(1):
        return False
    top = board.stacks[start][-1] if board.stacks[start] else None
    killer = bool(top and top[1])
    if not killer:
        L = turn.distances()
        if turn.is_double():
            for v in L:
                if v == dice:
                    break
                p = start - v
                if 1 <= p <= 6 and single_opposing(p):
                    killer = True
                    break
        elif dice == L[2]:
            a, b = start - L[0], start - L[1]
            killer = 1 <= a <= 6 and 1 <= b <= 6 and single_opposing(a) and single_opposing(b)
    if killer:
        if t >= 1 and own(t):
            return False
        if t <= 0:
            return False
    return True


def targets_of(variant, board, turn, color):
    """Every place 1..25 holding the mover's checkers, with the allowed distances and targets."""
    out = []
    for s in range(1, 26):
        if board.color(s) != color:
            continue
        allowed = []
        for v in turn.distances():
            if check_rule(variant, board, turn, s, v, color):
                t = s - v
                allowed.append("%d=%d" % (v, USER_TRAY if t <= 0 else t))
        out.append("%d:%s" % (s, ",".join(allowed)))
    return ";".join(out)


def mirror(variant, p):
    """A place in the other side's local numbering (the same map both ways)."""
    if p in (0, 25):
        return 25 - p
    if p in (26, 27):
        return 53 - p
    if variant == LONG:
        return p + 12 if p <= 12 else p - 12
    return 25 - p


def mirrored(variant, board):
    b = Board()
    for i in range(28):
        b.stacks[mirror(variant, i)] = list(board.stacks[i])
    return b


def start_board(variant):
    b = Board()
    if variant == LONG:
        b.put(24, 15, WHITE)
        b.put(12, 15, BLACK)
    else:
        for p, n in ((24, 2), (13, 5), (8, 3), (6, 5)):
            b.put(p, n, WHITE)
            b.put(25 - p, n, BLACK)
    return b


def play_step(variant, board, turn, color, rng):
    """Plays one random legal die step; False when none is left to play."""
    if turn.amount <= 0:
        return False
    if turn.is_double():
        dice = [turn.dice1]
    else:
        played = [m[1] for m in turn.moves]  # raw distances played, one per record
        dice = [d for d in {turn.dice1, turn.dice2}]
        for d in played:
            if d in dice:
                dice.remove(d)
    starts = [USER_BAR] if board.color(USER_BAR) == color else range(1, 25)
    options = [(s, d) for s in starts if board.color(s) == color for d in dice
               if check_rule(variant, board, turn, s, d, color)]
    if not options:
        return False
    s, d = rng.choice(options)
    t = s - d
    end = USER_TRAY if t <= 0 else t
    hits = []
    if variant != LONG and 1 <= t <= 24 and board.count(t) == 1 and board.color(t) not in (color, EMPTY):
        board.stacks[OPP_BAR].append(board.stacks[t].pop())
        hits.append(t)
    checker = board.stacks[s].pop()
    if hits and t < 7:
        checker = (checker[0], True)
    board.stacks[end].append(checker)
    turn.moves.append((s, d, 1, hits))
    turn.amount -= 1
    return True


def records_text(turn):
    parts = []
    for s, d, steps, hits in turn.moves:
        parts.append("%d/%d/%d/%s" % (s, s - d, steps, ".".join(str(h) for h in hits)))
    return ",".join(parts) if parts else "-"


def killers_text(board):
    flagged = [str(i) for i in range(28) if board.stacks[i] and board.stacks[i][-1][1]]
    return ",".join(flagged) if flagged else "-"


def board_text(board):
    return ",".join("%d:%d" % (board.count(i), board.color(i)) for i in range(28))


def games(variant, rng):
    """Endless random games: yields (board, turn, colour) for the side to move before each step,
    the board in that side's numbering."""
    while True:
        board = start_board(variant)   # white's numbering
        color = WHITE
        for _ in range(400):
            view = board if color == WHITE else mirrored(variant, board)
            d1, d2 = rng.randint(1, 6), rng.randint(1, 6)
            turn = Turn(d1, d2, 4 if d1 == d2 else 2)
            while True:
                yield view, turn, color
                if not play_step(variant, view, turn, color, rng):
                    break
            for stack in view.stacks:  # the turn is accepted: flags are cleared
                stack[:] = [(c, False) for c, _ in stack]
            board = view if color == WHITE else mirrored(variant, view)
            if board.count(USER_TRAY) == 15 or board.count(OPP_TRAY) == 15:
                break
            color = BLACK if color == WHITE else WHITE


def cmd_targets():
    print("# Legal targets of every checker of the side to move, judged distance by distance.")
    print("# variant (1 Georgian, 2 International, 3 Long), colour of the side to move, dice, die steps")
    print("# left and of the roll, board (28 places count:colour in the mover's local numbering), the")
    print("# turn's previous moves (start/raw end/steps/hit points), places whose top checker hit at")
    print("# home, then per place 1..25 of the mover: the allowed distance=target pairs, in the order of")
    print("# the roll's distance list (27 is a bear-off). Made by generate_positions.py targets.")
    for variant, seed in ((GEORGIAN, 101), (INTERNATIONAL, 202), (LONG, 303)):
        rng = random.Random(seed)
        taken = 0
        for board, turn, color in games(variant, rng):
            # A spread of opening, middle and end positions; mid-turn states and doubles included.
            keep = 0.12 if turn.amount > 0 else 0.03
            if rng.random() > keep:
                continue
            print("variant=%d color=%d dice=%d,%d left=%d initial=%d board=%s prev=%s killers=%s targets=%s" % (
                variant, color, turn.dice1, turn.dice2, turn.amount, turn.initial, board_text(board),
                records_text(turn), killers_text(board), targets_of(variant, board, turn, color)))
            taken += 1
            if taken == 80:
                break


def cmd_bench(variant, count):
    name = {GEORGIAN: "Georgian", LONG: "Long"}[variant]
    print("# %d %s backgammon positions from random legal play (seeded; made by\n# tests/games/backgammon_game/data/generate_positions.py bench)." % (count, name))
    print("# Columns: dice, then roller/opp counts on their own points 1..24 and the bar (25th), each")
    print("# side from its own side (it moves from its 24 toward its 1).")
    rng = random.Random(1000 + variant)
    taken = 0
    for board, turn, color in games(variant, rng):
        if turn.moves or rng.random() > 0.3:
            continue
        roller = [board.count(p) if board.color(p) == color else 0 for p in range(1, 26)]
        other = mirrored(variant, board)
        opp = [other.count(p) if other.color(p) not in (color, EMPTY) else 0 for p in range(1, 26)]
        print("%d%d roller=%s opp=%s" % (turn.dice1, turn.dice2, ",".join(map(str, roller)), ",".join(map(str, opp))))
        taken += 1
        if taken == count:
            break


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "targets":
        cmd_targets()
    elif len(sys.argv) == 4 and sys.argv[1] == "bench":
        cmd_bench(int(sys.argv[2]), int(sys.argv[3]))
    else:
        sys.exit(__doc__)
