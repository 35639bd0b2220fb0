#!/usr/bin/env python3
"""A busy world table on loopback: the table pre-filled with RESULTS results from NAMES names
over 30 days (scores skewed as players' are), then SECONDS of mixed load: distinct results at a
steady RATE per second, and 64 connections (wrk) asking the top page, random pages of the three
tabs and lookups of random existing names. Then the rows stored beside the results answered 200.
Also: the median of an uncached name lookup at 10 000, 100 000 and 1 000 000 names (--flat).
With --verifier, games of distinct players (the project's test game, its typed name varied) are
sent as the game sends them (the result, then its recording) at --games-per-second beside the load, and the verifier workers replay them while the reads go on;
then how many were verified, and how long the queue took to empty after the load.

Usage: mixed_load.py PATH/TO/vontra-scores [--store sqlite|postgresql|both] [--seconds 30]
                     [--results 1000000] [--names 200000] [--rate 500] [--flat]
                     [--verifier vontra-verify --verifier-data DATA [--games-per-second 1]
                      [--verify-workers 1] [--recording tests/replay/recordings/high_score.txt]
                      [--service-verifier PATH]]
"""
import argparse
import asyncio
import math
import os
import random
import re
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import http.client

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
from postgres_cluster import PostgresCluster  # noqa: E402
from scores_client import Service, result_query  # noqa: E402

DAY = 86400


def skewed_score(rng):
    # Most players score a few thousand; a few score far more.
    return min(2**31 - 1, int(math.exp(rng.gauss(8.0, 1.1))))


def prefill_rows(results, names, now, seed=1):
    """(name, score, extra, address, created) in time order: every name once, then the rest
    skewed towards the most active players."""
    rng = random.Random(seed)
    rows = []
    for i in range(results):
        player = i if i < names else int(names * rng.random() ** 3)
        rows.append((now - rng.randrange(30 * DAY), "p%d" % player, skewed_score(rng)))
    rows.sort()
    return [(name, score, "_______", "10.%d.%d.%d" % (i >> 16 & 255, i >> 8 & 255, i & 255), created)
            for i, (created, name, score) in enumerate(rows)]


class Store:
    """A database with the service's schema, filled before the service starts."""

    def __init__(self, kind, folder, cluster):
        self.kind, self.cluster = kind, cluster
        if kind == "sqlite":
            self.url = os.path.join(folder, "scores-%d.db" % random.randrange(1 << 30))
        else:
            self.name = "load%d" % random.randrange(1 << 30)
            self.url = cluster.create_database(self.name)

    def fill(self, rows):
        if self.kind == "sqlite":
            with sqlite3.connect(self.url) as db:
                db.executemany("INSERT INTO results (name, score, extra, address, created) VALUES (?, ?, ?, ?, ?)",
                               rows)
            return
        data = "".join("%s\t%d\t%s\t%s\t%d\n" % row for row in rows)
        subprocess.run(["psql", "-h", "127.0.0.1", "-p", str(self.cluster.port), "-U", "postgres", "-d", self.name,
                        "-q", "-c", "COPY results (name, score, extra, address, created) FROM STDIN"],
                       input=data, text=True, check=True)
        subprocess.run(["psql", "-h", "127.0.0.1", "-p", str(self.cluster.port), "-U", "postgres", "-d", self.name,
                        "-q", "-c", "VACUUM ANALYZE results"], check=True)

    def states(self):
        """{state: count} of the recordings."""
        query = "SELECT state, COUNT(*) FROM recordings GROUP BY state"
        if self.kind == "sqlite":
            with sqlite3.connect(self.url, timeout=30) as db:
                return dict(db.execute(query).fetchall())
        return {state: int(n) for state, n in self.cluster.query(self.name, query)}

    def count(self):
        if self.kind == "sqlite":
            with sqlite3.connect(self.url) as db:
                return db.execute("SELECT COUNT(*) FROM results").fetchone()[0]
        return int(self.cluster.query(self.name, "SELECT COUNT(*) FROM results")[0][0])


def start(binary, database, *options):
    """The service on a port it picks itself; (process, port)."""
    # Every simulated player comes from loopback, so one address may hold all the connections.
    service = Service(binary, database, "--rate-limit", "0", "--max-connections-per-address", "1024", *options)
    service.log.close()
    service.log = tempfile.TemporaryFile()
    service.start_timeout = 600
    service.start()
    return service.process, service.port


def wait_ready(port):
    """The table loaded: the first page answers."""
    deadline = time.time() + 600
    while time.time() < deadline:
        try:
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
            c.request("GET", "/cgi/version.pl?prg=Vontra&show&type=0")
            if c.getresponse().status == 200:
                return
        except OSError:
            pass
        time.sleep(0.2)


async def send_results(port, rate, seconds, names, answered, latencies):
    """Distinct results at a steady rate: result k is due at start + k / rate, sent on whichever
    of the keep-alive connections is free; latency counts from when it was due."""
    rng = random.Random(7)
    total = int(rate * seconds)
    # Enough connections that the schedule holds while a commit takes up to 30 ms.
    connections = max(16, rate // 30)
    queue = asyncio.Queue()
    seen = set()
    planned = []
    for k in range(total):
        while True:
            name, score = "p%d" % rng.randrange(names), skewed_score(rng)
            if (name, score) not in seen:
                seen.add((name, score))
                break
        request = ("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % result_query(name.encode(), score)).encode()
        planned.append((name, score, request))
    start_at = time.perf_counter() + 0.1  # once the requests are made
    for k, (name, score, request) in enumerate(planned):
        queue.put_nowait((start_at + k / rate, name, score, request))

    async def worker():
        reader, writer = await asyncio.open_connection("127.0.0.1", port)
        while not queue.empty():
            due, name, score, request = queue.get_nowait()
            delay = due - time.perf_counter()
            if delay > 0:
                await asyncio.sleep(delay)
            writer.write(request)
            head = await reader.readuntil(b"\r\n\r\n")
            length = int(re.search(rb"[Cc]ontent-[Ll]ength: (\d+)", head).group(1))
            await reader.readexactly(length)
            latencies.append(time.perf_counter() - due)
            if head.startswith(b"HTTP/1.1 200"):
                answered.append((name, score))
        writer.close()

    await asyncio.gather(*(worker() for _ in range(connections)))


def distinct_games(recording, verifier, data, count):
    """`count` games of distinct players from the project's test game: its typed name ("char"
    lines) varied, and its end line's checksums of the last frame and the save files (both show
    the name) taken from what the verifier says the replay reached. [(name, body)]."""
    text = open(recording, encoding="ascii").read()
    typed = [m for m in re.finditer(r"^char (\d+)$", text, re.M) if m.group(1) != "13"]
    rng = random.Random(11)
    games, names = [], set()
    while len(games) < count:
        name = bytes([int(typed[0].group(1))] + [rng.randrange(97, 123) for _ in typed[1:]])
        if name in names:
            continue
        names.add(name)
        varied, at = [], 0
        for m, c in zip(typed, name):
            varied += [text[at:m.start(1)], str(c)]
            at = m.end(1)
        varied = "".join(varied) + text[at:]
        found = subprocess.run([verifier, "--data", data, "-"], input=varied.encode(), stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, check=True).stdout.decode()
        for key, reached, expected in re.findall(r"(frame|saves) ([0-9a-f]{16}), expected ([0-9a-f]{16})", found):
            varied = varied.replace("%s=%s" % (key, expected), "%s=%s" % (key, reached))
        games.append((name, varied.encode()))
    return games


async def send_games(port, games, score, per_second, posted):
    """The game's own order: the result's GET, then the recording's POST, one game every
    1 / per_second seconds."""
    reader, writer = await asyncio.open_connection("127.0.0.1", port)
    start_at = time.perf_counter()
    for k, (name, body) in enumerate(games):
        get = ("GET %s HTTP/1.1\r\nHost: x\r\n\r\n" % result_query(name, score)).encode()
        target = result_query(name, score).replace("?hs&", "?replay&")
        post = ("POST %s HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-vontra-recording\r\n"
                "Content-Length: %d\r\n\r\n" % (target, len(body))).encode() + body
        delay = start_at + k / per_second - time.perf_counter()
        if delay > 0:
            await asyncio.sleep(delay)
        statuses = []
        for request in (get, post):
            writer.write(request)
            head = await reader.readuntil(b"\r\n\r\n")
            length = int(re.search(rb"[Cc]ontent-[Ll]ength: (\d+)", head).group(1))
            await reader.readexactly(length)
            statuses.append(int(head.split()[1]))
        posted.append((statuses[0], statuses[1], time.time()))
    writer.close()


def parse_wrk(out):
    total = int(re.search(r"(\d+) requests in", out).group(1))
    failed = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    errors = re.search(r"Socket errors: (.*)", out)
    latency = dict(re.findall(r"^\s+(50|99)%\s+(\S+)", out, re.M))
    return {"rate": float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1)), "total": total,
            "failed": int(failed.group(1)) if failed else 0, "p50": latency["50"], "p99": latency["99"],
            "errors": errors.group(1) if errors else ""}


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))] if ordered else float("nan")


def mixed(binary, kind, folder, cluster, args):
    store = Store(kind, folder, cluster)
    process, port = start(binary, store.url)  # creates the schema
    process.terminate()
    process.wait()
    now = int(time.time())
    started = time.time()
    store.fill(prefill_rows(args.results, args.names, now))
    filled = store.count()
    print("%s: %d results from %d names filled in %.0f s" % (kind, filled, args.names, time.time() - started),
          file=sys.stderr)
    started = time.time()
    verifying = ["--verifier", args.service_verifier or args.verifier, "--verifier-data", args.verifier_data,
                 "--verify-workers", str(args.verify_workers)] if args.verifier else []
    process, port = start(binary, store.url, *verifying)
    wait_ready(port)
    print("%s: service ready in %.1f s" % (kind, time.time() - started), file=sys.stderr)
    answered, latencies = [], []
    games = distinct_games(args.recording, args.verifier, args.verifier_data,
                           int(args.games_per_second * args.seconds)) if args.verifier else []
    load_before = os.getloadavg()
    try:
        with tempfile.TemporaryFile("w+") as out:
            command = ["wrk", "-t2", "-c64", "-d%ds" % args.seconds, "--latency", "-s",
                       os.path.join(HERE, "read_mix.lua"), "http://127.0.0.1:%d" % port, "--",
                       str(args.names), str(max(1, args.names // 100))]
            reads = subprocess.Popen(command, stdout=out, text=True)
            posted = []

            async def load():
                jobs = [send_results(port, args.rate, args.seconds, args.names, answered, latencies)]
                if args.verifier:
                    jobs.append(send_games(port, games, args.game_score, args.games_per_second, posted))
                await asyncio.gather(*jobs)

            asyncio.run(load())
            reads.wait()
            during = store.states() if args.verifier else {}
            drained = None
            if args.verifier and args.verify_workers:  # with no worker the queue only grows
                load_ended = time.time()
                while time.time() < load_ended + 600:
                    states = store.states()
                    if not states.get("queued") and not states.get("running"):
                        drained = time.time() - load_ended
                        break
                    time.sleep(0.5)
            out.seek(0)
            read = parse_wrk(out.read())
        load_after = os.getloadavg()
    finally:
        process.terminate()
        process.wait(timeout=60)
    stored = store.count() - filled
    sent = int(args.rate * args.seconds)
    return {"store": kind, "reads": read, "sent": sent, "answered": len(answered), "stored": stored,
            "result_p50": percentile(latencies, 0.5) * 1000, "result_p99": percentile(latencies, 0.99) * 1000,
            "load": (load_before[0], load_after[0]),
            "games": {"sent": len(posted), "answered": sum(1 for g, p, _ in posted if g == 200 and p == 202),
                      "verified_during": during.get("verified", 0), "drained": drained,
                      "final": store.states() if args.verifier else {}}}


def flat(binary, folder, sizes=(10_000, 100_000, 1_000_000), lookups=2000):
    """The median of an uncached lookup (a lookup page is never cached) at each table size."""
    medians = {}
    for names in sizes:
        store = Store("sqlite", folder, None)
        process, port = start(binary, store.url)
        process.terminate()
        process.wait()
        store.fill(prefill_rows(names, names, int(time.time()), seed=names))
        process, port = start(binary, store.url)
        try:
            wait_ready(port)
            rng = random.Random(3)
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            times = []
            for _ in range(lookups):
                target = "/cgi/version.pl?prg=Vontra&show&type=%d&name=p%d" % (rng.randrange(3), rng.randrange(names))
                t = time.perf_counter()
                connection.request("GET", target)
                response = connection.getresponse()
                response.read()
                times.append(time.perf_counter() - t)
                assert response.status == 200
            medians[names] = statistics.median(times) * 1000
        finally:
            process.terminate()
            process.wait(timeout=60)
        os.remove(store.url)
    return medians


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--store", default="both", choices=["sqlite", "postgresql", "both"])
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--results", type=int, default=1_000_000)
    parser.add_argument("--names", type=int, default=200_000)
    parser.add_argument("--rate", type=int, default=500)
    parser.add_argument("--flat", action="store_true", help="only the lookup cost at three table sizes")
    parser.add_argument("--verifier", help="vontra-verify: send games with recordings beside the load")
    parser.add_argument("--verifier-data", help="the game data the verifier replays with")
    parser.add_argument("--verify-workers", type=int, default=1)
    parser.add_argument("--service-verifier",
                        help="what the service runs in place of --verifier (a stand-in that answers at once "
                             "measures the service's own cost per job)")
    parser.add_argument("--games-per-second", type=float, default=1.0)
    parser.add_argument("--recording", default=os.path.join(HERE, "..", "..", "tests", "replay", "recordings",
                                                            "high_score.txt"))
    parser.add_argument("--game-score", type=int, default=530, help="the score the recording enters")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    if args.verifier:
        if not args.verifier_data:
            parser.error("--verifier needs --verifier-data")
        args.verifier, args.verifier_data = os.path.abspath(args.verifier), os.path.abspath(args.verifier_data)
    folder = tempfile.mkdtemp(prefix="vontra-load-")
    try:
        return run(args, binary, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run(args, binary, folder):
    if args.flat:
        medians = flat(binary, folder)
        print("| Distinct names | Median uncached lookup |")
        print("|---|---|")
        for names, ms in medians.items():
            print("| %d | %.2f ms |" % (names, ms))
        print("largest / smallest: %.2f" % (max(medians.values()) / min(medians.values())))
        return 0
    kinds = ["sqlite", "postgresql"] if args.store == "both" else [args.store]
    # The buffers an operator would give a database of this size; the rest is PostgreSQL's default.
    cluster = PostgresCluster(["shared_buffers=512MB"]) if "postgresql" in kinds else None
    rows = []
    try:
        for kind in kinds:
            r = mixed(binary, kind, folder, cluster, args)
            reads = r["reads"]
            rows.append("| %s | %.0f | %s | %s | %d | %.1f ms | %.1f ms | %d / %d / %d | %.1f → %.1f |" % (
                "SQLite" if kind == "sqlite" else "PostgreSQL", reads["rate"], reads["p50"], reads["p99"],
                reads["failed"], r["result_p50"], r["result_p99"], r["sent"], r["answered"], r["stored"],
                r["load"][0], r["load"][1]))
            if args.verifier:
                g = r["games"]
                print("%s: games sent %d, GET 200 + POST 202 %d, verified during the load %d, queue empty "
                      "%s after it; final %s" % (kind, g["sent"], g["answered"], g["verified_during"],
                                                 "%.1f s" % g["drained"] if g["drained"] is not None else "not",
                                                 g["final"]), file=sys.stderr)
            if reads["errors"]:
                print("%s: wrk socket errors: %s" % (kind, reads["errors"]), file=sys.stderr)
    finally:
        if cluster:
            cluster.stop()
    print("| Store | Reads/s | Read p50 | Read p99 | Reads not 200 | Result p50 | Result p99 | "
          "Results sent / 200 / stored | Load average before → after |")
    print("|---|---|---|---|---|---|---|---|---|")
    print("\n".join(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
