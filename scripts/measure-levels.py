#!/usr/bin/env python3
"""Measures the computer levels against each other in duplicate play and
publishes the figures: docs/levels.md for the README and
src/records/levelfigures.h for the help's page on the computer players.

    scripts/measure-levels.py [--hands N] [--expert-hands N] [--jobs J]
                              [--bench PATH] [--dry-run]

Each pair is one run of strength_bench (the seat rotating, every hand played
both ways from the same deal); the figures are its own lines, copied. Build
the benchmarks first (cmake --preset dev -DHEARTS_BUILD_BENCH=ON). Expert's
decisions take ten times Strong's, so its pair has its own, smaller count.
"""

import argparse
import datetime
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The pairs measured: the level in one seat, the level of the other three.
PAIRS = [
    ("strong", "classic"),
    ("strong", "strong1"),
    ("expert", "strong"),
]

TITLES = {"classic": "Classic", "strong": "Strong", "strong1": "Strong1", "expert": "Expert"}


def run_pair(bench, measured, others, hands, jobs):
    command = [bench, "--levels", f"{measured},{others}", "--hands", str(hands), "--jobs",
               str(jobs)]
    print("$ " + " ".join(command[0:1]).replace(TOP + "/", "") + " " + " ".join(command[1:]),
          flush=True)
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    sys.stdout.write(output)
    return parse(output, measured, others, hands, command)


def parse(output, measured, others, hands, command):
    number = r"([-+]?\d+(?:\.\d+)?)"
    figures = {"measured": measured, "others": others, "hands": hands,
               "command": "build/bench/strength_bench " + " ".join(command[1:])}
    for level in (measured, others):
        found = re.search(rf"^seat {level}: {number} points a hand \[{number}, {number}\]",
                          output, re.M)
        figures[f"points_{level}"] = float(found.group(1))
    found = re.search(rf"^difference: {number} points a hand, 95% CI \[{number}, {number}\]",
                      output, re.M)
    figures["difference"] = tuple(float(found.group(k)) for k in (1, 2, 3))
    found = re.search(rf"^moons shot against the seat per 1000 hands: {measured} {number} "
                      rf"\[{number}, {number}\], {others} {number}", output, re.M)
    figures["moons_against"] = (float(found.group(1)), float(found.group(4)))
    found = re.search(rf"^moons shot by the seat per 1000 hands: {measured} {number} "
                      rf"\[{number}, {number}\], {others} {number}", output, re.M)
    figures["moons_by"] = (float(found.group(1)), float(found.group(4)))
    for what in ("decisions", "passes"):
        figures[what] = {}
        for level in (measured, others):
            found = re.search(rf"^{level} {what}: \d+, {number} ms on average, the slowest "
                              rf"{number} ms", output, re.M)
            if found:
                figures[what][level] = (float(found.group(1)), float(found.group(2)))
    return figures


def rows(results):
    lines = []
    for r in results:
        a, b = TITLES[r["measured"]], TITLES[r["others"]]
        mean, low, high = r["difference"]
        lines.append((f"{a} against three {b}", r["hands"], r[f"points_{r['measured']}"],
                      r[f"points_{r['others']}"], f"{mean:+.2f} [{low:+.2f}, {high:+.2f}]",
                      f"{r['moons_against'][0]:.0f} / {r['moons_against'][1]:.0f}",
                      f"{r['moons_by'][0]:.0f} / {r['moons_by'][1]:.0f}"))
    return lines


def times(results, what="decisions"):
    """Each level's times of a kind (its cards, or its searched passes),
    from the first run that has them."""
    seen = {}
    for r in results:
        for level, value in r[what].items():
            seen.setdefault(level, value)
    return seen


def markdown(results, stamp):
    out = ["# How strong the computer players are", "",
           "Made by `scripts/measure-levels.py` on " + stamp + "; every figure is a line of",
           "`strength_bench`, which anyone can run again with the commands below.", "",
           "Each hand is dealt from its own seed and played twice with the same cards and",
           "passing direction: once with one seat at the first level and three at the second,",
           "once with all four at the second. The seat goes round the table. The difference",
           "is the first level's points a hand minus the second's in the same seat with the",
           "same cards (negative: the first takes fewer), with its 95 % interval.", "",
           "| Measured | Hands | Points a hand | The other level | Difference [95 %] "
           "| Moons against the seat per 1000 (first / second) | Moons shot by it per 1000 |",
           "|---|---|---|---|---|---|---|"]
    for row in rows(results):
        out.append("| {} | {} | {:.2f} | {:.2f} | {} | {} | {} |".format(*row))
    out += ["", "Time a decision (mean / slowest, one core each, ms):", ""]
    for level, (mean, slowest) in times(results).items():
        out.append(f"- {TITLES[level]}: {mean:.1f} / {slowest:.0f}")
    out += ["", "Time a searched pass (mean / slowest, one core each, ms; Classic and Strong1",
            "pass by their rules at once):", ""]
    for level, (mean, slowest) in times(results, "passes").items():
        out.append(f"- {TITLES[level]}: {mean:.1f} / {slowest:.0f}")
    out += ["", "Commands:", "", "```sh"] + [r["command"] for r in results] + ["```", "",
            "No level sees a card it could not see at the table, and none changes the deal:",
            "the tests hold every level to the seat's own view, and every deal can be checked",
            "against the secret its host committed to before the game.", ""]
    return "\n".join(out)


def header(results, stamp):
    table = ["<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">",
             "<tr><th>Measured</th><th>Hands</th><th>Points a hand</th>"
             "<th>The other level</th><th>Difference [95 %]</th></tr>"]
    for row in rows(results):
        table.append("<tr><td>{}</td><td>{}</td><td>{:.2f}</td><td>{:.2f}</td><td>{}</td></tr>"
                     .format(*row[:5]))
    table.append("</table>")
    decision = ", ".join(f"{TITLES[level]} {mean:.1f} ms (slowest {slowest:.0f} ms)"
                         for level, (mean, slowest) in times(results).items())
    passes = ", ".join(f"{TITLES[level]} {mean:.0f} ms (slowest {slowest:.0f} ms)"
                       for level, (mean, slowest) in times(results, "passes").items())
    html = ("".join(table) + "<p>Time a decision on one core: " + decision +
            ". Time a searched pass: " + passes + ".</p>")
    return ("#pragma once\n\n"
            "// The computer levels' measured strength, as the help shows it. Made by\n"
            "// scripts/measure-levels.py; run it again rather than editing this file.\n\n"
            f"inline constexpr const char* kLevelFiguresDate = \"{stamp}\";\n"
            f"inline constexpr const char* kLevelFiguresHtml =\n    R\"({html})\";\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hands", type=int, default=10000)
    parser.add_argument("--expert-hands", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--bench", default=os.path.join(TOP, "build/bench/strength_bench"))
    parser.add_argument("--dry-run", action="store_true",
                        help="print the figures, write nothing")
    args = parser.parse_args()
    results = []
    for measured, others in PAIRS:
        hands = args.expert_hands if "expert" in (measured, others) else args.hands
        results.append(run_pair(args.bench, measured, others, hands, args.jobs))
    stamp = datetime.date.today().isoformat()
    md = markdown(results, stamp)
    if args.dry_run:
        print(md)
        return
    with open(os.path.join(TOP, "docs/levels.md"), "w", encoding="utf-8") as f:
        f.write(md)
    figures = os.path.join(TOP, "src/records/levelfigures.h")
    with open(figures, "w", encoding="utf-8") as f:
        f.write(header(results, stamp))
    subprocess.run(["clang-format", "-i", figures], check=False)
    print("wrote docs/levels.md and src/records/levelfigures.h")


if __name__ == "__main__":
    main()
