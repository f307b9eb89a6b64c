#!/usr/bin/env python3
"""A table tried over a bad internet link, on one machine.

hearts-server and two players (Ann, who starts the game, and Cy) sit in one
network namespace; Bob sits in another, reached only through
hearts-linkstage, a TUN pair that delays (with jitter, so packets overtake
each other), loses, or drops every packet for an outage. The players are
hearts-tableplayer: the program's own connection, table model and link
keeper without a window, moving the moment their turn comes. Every line a
player prints is stamped here on one clock.

  --check    one game over 150 ms +- 40 with 3 % loss, an outage by dropping
             every packet and one by taking Bob's link down: the game ends,
             Bob keeps his seat and name, no card is played in a turn it was
             not chosen for, Ann and Cy are shown Bob's quiet seat, Bob's
             copy says it cannot reach the table and comes back. Figures are
             printed, never judged.
  --measure  the figures: turn to accepted card on each link profile, late
             cards with a 3 s time limit on the 400 ms line, and the time
             from a 20 s outage's end to the next card, for copies of this
             version and for copies before turns and links (--older).

Needs root; exits 77 (skipped) where namespaces cannot be made or entered.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
HOST_ADDRESS = "10.77.0.1"
PLAYER_ADDRESS = "10.77.0.2"


PROGRAMS = []


class Program:
    """A program whose standard output lines are kept with their time."""

    def __init__(self, command, name, log_dir, stdin=None):
        PROGRAMS.append(self)
        self.name = name
        self.lines = []  # (time, text)
        self.changed = threading.Condition()
        self.err = open(os.path.join(log_dir, name + ".err"), "w")
        self.process = subprocess.Popen(
            command, stdout=subprocess.PIPE, stderr=self.err, stdin=stdin, text=True, bufsize=1)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append((time.monotonic(), line.rstrip("\n")))
                self.changed.notify_all()

    def wait_for(self, test, timeout):
        """The first line since start for which test(text) holds."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for stamp, text in self.lines:
                    if test(text):
                        return stamp, text
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    return None
                self.changed.wait(min(left, 0.2))

    def events(self, word):
        """(time, fields) of the lines whose event is word."""
        found = []
        for stamp, text in list(self.lines):
            parts = text.split()
            if len(parts) >= 2 and parts[1] == word:
                found.append((stamp, parts[2:]))
        return found

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(3)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.err.close()


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


class Line:
    """Two namespaces joined by the link stage."""

    def __init__(self, stage, log_dir, seed):
        tag = str(os.getpid())
        self.host, self.away = "lth" + tag, "ltp" + tag
        if run("ip", "netns", "add", self.host).returncode != 0:
            skip("this system does not allow network namespaces")
        entered = run("ip", "netns", "exec", self.host, "true")
        if entered.returncode != 0:
            self.close()
            skip("a network namespace cannot be entered here: " + entered.stderr.strip())
        run("ip", "netns", "add", self.away)
        if not os.path.exists("/dev/net/tun"):
            self.close()
            skip("no /dev/net/tun on this system")
        self.stage = Program([stage, self.host, self.away, str(seed)], "stage", log_dir,
                             stdin=subprocess.PIPE)
        if not self.stage.wait_for(lambda text: text == "ready", 5):
            self.close()
            skip("the link stage could not make its devices")
        for ns, address in ((self.host, HOST_ADDRESS), (self.away, PLAYER_ADDRESS)):
            run("ip", "-n", ns, "addr", "add", address + "/24", "dev", "hl0")
            run("ip", "-n", ns, "link", "set", "hl0", "up")
            run("ip", "-n", ns, "link", "set", "lo", "up")

    def say(self, text):
        self.stage.process.stdin.write(text + "\n")
        self.stage.process.stdin.flush()

    def profile(self, delay, jitter, loss):
        self.say("profile %s %s %s" % (delay, jitter, loss))

    def outage(self, how, on):
        if how == "drop":
            self.say("drop " + ("on" if on else "off"))
        else:
            run("ip", "-n", self.away, "link", "set", "hl0", "up" if not on else "down")

    def close(self):
        if hasattr(self, "stage"):
            self.stage.stop()
        for ns in (self.host, self.away):
            pids = run("ip", "netns", "pids", ns).stdout.split()
            for pid in pids:
                run("kill", pid)
            run("ip", "netns", "del", ns)


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


class Table:
    """hearts-server with Ann and Cy beside it and Bob across the line."""

    def __init__(self, args, line, log_dir, older=False, turn_timeout=60, seed=7):
        self.line = line
        here = ["ip", "netns", "exec", line.host]
        away = ["ip", "netns", "exec", line.away]
        self.server = Program(here + [args.server, "--no-announce", "--port", "7772", "--seed",
                                      str(seed), "--bot-speed", "50", "--pause-ms", "100",
                                      "--turn-timeout", str(turn_timeout)], "server", log_dir)
        time.sleep(0.5)
        flag = ["--older"] if older else []
        self.ann = Program(here + [args.player, "127.0.0.1", "7772", "Ann", "--start", "1500"] +
                           flag, "ann", log_dir)
        self.ann.wait_for(lambda text: " seat 1 " in text, 5)
        self.cy = Program(here + [args.player, "127.0.0.1", "7772", "Cy"] + flag, "cy", log_dir)
        self.cy.wait_for(lambda text: " seat 2 " in text, 5)
        self.bob = Program(away + [args.player, HOST_ADDRESS, "7772", "Bob"] + flag, "bob",
                           log_dir)
        self.players = (self.ann, self.cy, self.bob)

    def over(self, timeout):
        return all(p.wait_for(lambda text: text.endswith(" over"), timeout) for p in self.players)

    def stop(self):
        for program in self.players + (self.server,):
            program.stop()


def seconds(values):
    if not values:
        return "-"
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(0.95 * len(values)))]
    return "p50 %.2f s, p95 %.2f s, max %.2f s (n=%d)" % (statistics.median(values), p95,
                                                          values[-1], len(values))


def turn_to_card(bob):
    """Bob's turn to his card played, per turn."""
    turns = {fields[0]: stamp for stamp, fields in bob.events("turn")}
    times = []
    for stamp, fields in bob.events("played"):
        if fields[1] in turns:
            times.append(stamp - turns[fields[1]])
    return times


def outage_trial(table, how, length, wait_before):
    """An outage of Bob's link, and when it began and ended."""
    time.sleep(wait_before)
    began = time.monotonic()
    table.line.outage(how, True)
    time.sleep(length)
    ended = time.monotonic()
    table.line.outage(how, False)
    # Played on until Bob has a card at the table again.
    deadline = ended + 60
    while time.monotonic() < deadline and not next_after(table.bob, "played", ended):
        time.sleep(0.05)
    return began, ended


def next_after(program, word, moment):
    """How long after the moment the program's next such event came."""
    for stamp, _ in program.events(word):
        if stamp > moment:
            return stamp - moment
    return None


def outcome(table, began, ended):
    """What an outage did, once the game is over: the next card at the
    table and Bob's own after the link's return, whether Ann and Cy were
    shown Bob's quiet seat during it, and what Bob's copy said."""
    shown = {p.name: any(began < stamp <= ended + 1 and fields[0] == "3"
                         for stamp, fields in p.events("quiet")) for p in (table.ann, table.cy)}
    own = [fields[0] for stamp, fields in table.bob.events("link") if began < stamp]
    return {"table": next_after(table.ann, "card", ended),
            "bob": next_after(table.bob, "played", ended), "shown": shown,
            "own": own[:3]}


def check(args, log_dir):
    line = Line(args.stage, log_dir, seed=11)
    table = None
    try:
        line.profile(150, 40, 3)
        table = Table(args, line, log_dir)
        if not table.bob.wait_for(lambda text: " played " in text, 30):
            return fail("Bob played no card", log_dir)
        moments = [outage_trial(table, how, 7, 3) for how in ("drop", "down")]
        if not table.over(240):
            return fail("the game did not end", log_dir)
        trials = [outcome(table, began, ended) for began, ended in moments]
        problems = []
        seats = [fields for _, fields in table.bob.events("seat")]
        if len(seats) < 3 or any(fields != ["3", "Bob"] for fields in seats):
            problems.append("Bob's logins were %s, not seat 3 as Bob each time" % seats)
        for player in table.players:
            wrong = player.events("wrong-turn")
            if wrong:
                problems.append("%s had cards played in other turns: %s" % (player.name, wrong))
        for how, trial in zip(("drop", "down"), trials):
            print("outage by %s: after the link's return the next card at the table in %.2f s, "
                  "Bob's in %.2f s; quiet seat shown %s; Bob's copy: %s" % (
                      how, trial["table"] or -1, trial["bob"] or -1, trial["shown"],
                      " -> ".join(trial["own"])))
            if trial["bob"] is None:
                problems.append("no card after the %s outage" % how)
            if not all(trial["shown"].values()):
                problems.append("the quiet seat was not shown everywhere (%s)" % how)
            if "reconnecting" not in trial["own"] or "fine" not in trial["own"]:
                problems.append("Bob's copy did not come back by itself (%s)" % how)
        print("turn to card on the line: " + seconds(turn_to_card(table.bob)))
        if problems:
            return fail("; ".join(problems), log_dir)
        print("PASS")
        return 0
    finally:
        if table:
            table.stop()
        line.close()


def fail(reason, log_dir):
    print("FAIL: " + reason)
    for program in PROGRAMS:
        print("== %s said" % program.name)
        said = [text for _, text in program.lines]
        events = [text for text in said if text.split()[1:2] not in (["card"], ["turn"], ["sent"],
                                                                    ["played"])]
        print("\n".join(events[-40:] + ["... the last lines:"] + said[-12:]))
    for name in sorted(os.listdir(log_dir)):
        print("== " + name)
        with open(os.path.join(log_dir, name)) as f:
            print(f.read()[-4000:])
    return 1


PROFILES = (("clean", 0, 0, 0), ("150 ms +- 40, 3 % loss", 150, 40, 3),
            ("400 ms +- 100, 10 % loss", 400, 100, 10))


def measure_profiles(args, log_dir, older):
    """Bob's turn to his card accepted, a game on each link profile."""
    for name, delay, jitter, loss in PROFILES:
        line = Line(args.stage, log_dir, seed=3)
        try:
            line.profile(delay, jitter, loss)
            table = Table(args, line, log_dir, older=older)
            ended = table.over(600)
            table.stop()
            print("%s: game %s; Bob's turn to card: %s" % (
                name, "ended" if ended else "DID NOT END", seconds(turn_to_card(table.bob))))
        finally:
            line.close()


def measure_late_cards(args, log_dir, older):
    """A 3 s time limit on the 400 ms line: cards in a later turn, and late
    cards dropped."""
    line = Line(args.stage, log_dir, seed=5)
    try:
        line.profile(400, 100, 10)
        table = Table(args, line, log_dir, older=older, turn_timeout=3)
        ended = table.over(900)
        table.stop()
        wrong = sum(len(p.events("wrong-turn")) for p in table.players)
        late = len(table.bob.events("late"))
        dropped = open(os.path.join(log_dir, "server.err")).read().count("already played")
        print("--turn-timeout 3 on the 400 ms line: game %s, %d cards in a later turn than "
              "chosen, %d late cards dropped by the host, %d refused as late to Bob" % (
                  "ended" if ended else "DID NOT END", wrong, dropped, late))
    finally:
        line.close()


def measure_outages(args, log_dir, older):
    """Outages of Bob's link, by dropping and by taking it down: the next
    card after the return, and the quiet seat shown."""
    for how in ("drop", "down"):
        line = Line(args.stage, log_dir, seed=9)
        try:
            table = Table(args, line, log_dir, older=older, seed=13)
            table.bob.wait_for(lambda text: " played " in text, 30)
            moments = [outage_trial(table, how, args.outage_seconds, 2)
                       for _ in range(args.outages)]
            time.sleep(2)
            table.stop()
            trials = [outcome(table, began, ended) for began, ended in moments]
            at_table = [t["table"] for t in trials if t["table"] is not None]
            bobs = [t["bob"] for t in trials if t["bob"] is not None]
            shown = sum(all(t["shown"].values()) for t in trials)
            print("%d outages of %d s by %s: after the return, the next card at the table %s; "
                  "Bob's next card %s; quiet seat shown to Ann and Cy in %d" % (
                      args.outages, args.outage_seconds, how, seconds(at_table),
                      seconds(bobs), shown))
        finally:
            line.close()


def measure(args, log_dir):
    for older in (False, True) if not args.outages_only else (False,):
        print("== " + ("copies before turns and links" if older else "copies of this version"))
        if not args.outages_only:
            measure_profiles(args, log_dir, older)
            measure_late_cards(args, log_dir, older)
        measure_outages(args, log_dir, older)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--outages", type=int, default=8)
    parser.add_argument("--outage-seconds", type=int, default=20)
    parser.add_argument("--outages-only", action="store_true",
                        help="with --measure: only the outages, for copies of this version")
    args = parser.parse_args()
    if os.geteuid() != 0:
        skip("network namespaces need root")
    if run("sh", "-c", "command -v ip").returncode != 0:
        skip("ip is not installed (scripts/setup.sh test installs it)")
    with tempfile.TemporaryDirectory() as log_dir:
        return measure(args, log_dir) if args.measure else check(args, log_dir)


if __name__ == "__main__":
    sys.exit(main())
