"""Recordings sent after their results, verified off the request path: each kind of recording
lands in its state with its reason, only verified results show on the default tab, a worker
killed in the middle is retried once, hostile uploads are refused, and on PostgreSQL two
instances share one queue without doing a job twice.

The verifier here is tests/fake_verifier.py: what it prints is written in the recording, so each
case is exactly the verifier's answer the case needs. With a third argument (vontra-verify and
the game's data folder), the project's own recording is verified by the real one too.

Usage: verification_test.py PATH/TO/vontra-scores PATH/TO/fake_verifier.py [VONTRA-VERIFY DATA-DIR]
"""
import http.client
import os
import re
import signal
import sqlite3
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from scores_client import Service, raw, result_query  # noqa: E402

BINARY = FAKE = REAL = REAL_DATA = None
VERIFIED = "/cgi/version.pl?prg=Vontra&show&type=0"
ALL = VERIFIED + "&all"
DONE = ("verified", "rejected", "unverifiable")


def findings(name=b"Pilot", score=530, **changes):
    """The lines vontra-verify prints for an honest game by `name` reaching `score`."""
    lines = {"status": "ok", "entered": "1", "name": name.hex(), "score": str(score), "frames": "18000",
             "end": "00000000deadbeef", "end_matches": "1"}
    lines.update({k: str(v) for k, v in changes.items()})
    return "".join(f"{k}={v}\n" for k, v in lines.items()).encode()


def replay_query(name, score):
    return result_query(name, score).replace("?hs&", "?replay&")


def post(port, target, body, headers=None, timeout=10):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        connection.request("POST", target, body=body, headers={
            "Content-Type": "application/x-vontra-recording", **(headers or {})})
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


class Verifying:
    """What every store's service must show; self.state(name, score) reads the database."""

    def send(self, name, score, recording, service=None):
        service = service or self.service
        self.assertEqual(service.get(result_query(name, score))[0], 200)
        if recording is None:
            return None
        status, answer = post(service.port, replay_query(name, score), recording)
        self.assertEqual(status, 202, answer)
        return int(re.search(rb"/replays/(\d+)", answer).group(1))

    def wait_done(self, ids, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            states = {i: self.state(i) for i in ids}
            if all(s[0] in DONE for s in states.values()):
                return states
            time.sleep(0.1)
        self.fail("not verified in time: %r" % {i: self.state(i) for i in ids})

    def test_each_recording_lands_in_its_state_and_only_verified_ones_show(self):
        cases = [  # name, claimed score, recording, state, reason
            (b"Pilot", 530, findings(), "verified", ""),
            (b"Higher", 531, findings(b"Higher", 530), "rejected", "score-mismatch"),
            (b"Thief", 530, findings(b"Pilot", 530), "rejected", "name-mismatch"),
            (b"Edited", 530, findings(b"Edited", 530, end_matches=0), "rejected", "diverged"),
            (b"Cut", 530, b"status=malformed\nreason=the recording ends inside frame 812\n", "rejected",
             "malformed"),
            (b"Old", 530, b"status=version\nreason=game 0.9\n", "unverifiable", "version"),
            (b"Idle", 530, b"status=limit\nreason=idle in a menu\n", "rejected", "limit"),
            (b"Nothing", 530, findings(b"Nothing", 530, entered=0), "rejected", "no-entry"),
            (b"Crash", 530, b"!signal 11\n", "rejected", "crashed"),
            (b"\xc2\xe5\xf0\xe0", 640, findings(b"\xc2\xe5\xf0\xe0", 640), "verified", ""),
        ]
        ids = {case[0]: self.send(case[0], case[1], case[2]) for case in cases}
        self.send(b"NoRec", 999, None)  # a GET with no recording
        states = self.wait_done(ids.values())
        for name, _, _, state, reason in cases:
            self.assertEqual(states[ids[name]][:2], (state, reason), name)
        self.assertEqual(states[ids[b"Crash"]][2], 2)  # retried once

        verified = self.service.get(VERIFIED)[1].decode()
        everything = self.service.get(ALL)[1].decode()
        home = self.service.get("/")[1].decode()
        shown = {"Pilot", "Вера"}
        for name, *_ in cases + [(b"NoRec",)]:
            text = name.decode("cp1251")
            self.assertIn(f'<td class="name">{text}</td>', everything)
            self.assertEqual(f'<td class="name">{text}</td>' in verified, text in shown, text)
            self.assertEqual(f'<td class="name">{text}</td>' in home, text in shown, text)
        # Verified rows link their recordings, on both tabs; the link downloads it as a file.
        for name in (b"Pilot", b"\xc2\xe5\xf0\xe0"):
            self.assertIn(f'href="/replays/{ids[name]}"', verified)
            self.assertIn(f'href="/replays/{ids[name]}"', everything)
        self.assertEqual(everything.count("/replays/"), 2)
        connection = http.client.HTTPConnection("127.0.0.1", self.service.port, timeout=10)
        connection.request("GET", f"/replays/{ids[b'Pilot']}")
        response = connection.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(response.read(), findings())
        self.assertEqual(response.getheader("Content-Disposition"),
                         f'attachment; filename="vontra-{ids[b"Pilot"]}.vontra"')
        connection.close()
        for name in (b"Higher", b"Old", b"Crash"):  # unverified recordings are never served
            self.assertEqual(self.service.get(f"/replays/{ids[name]}")[0], 404)
        for target in ("/replays/999999", "/replays/-1", "/replays/x", "/replays/"):
            self.assertEqual(self.service.get(target)[0], 404, target)

    def test_a_recording_needs_its_result_first(self):
        status, _ = post(self.service.port, replay_query(b"Nobody", 5), findings(b"Nobody", 5))
        self.assertEqual(status, 404)
        ident = self.send(b"Twice", 7, findings(b"Twice", 7))
        # The result has its recording; another one for the same payload finds none waiting.
        self.assertEqual(post(self.service.port, replay_query(b"Twice", 7), findings(b"Twice", 7))[0], 404)
        self.assertEqual(self.wait_done([ident])[ident][0], "verified")


class SqliteVerification(Verifying, unittest.TestCase):
    OPTIONS = ("--rate-limit", "0", "--verify-timeout", "30", "--max-recording-bytes", "65536")

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.database = os.path.join(self.dir.name, "scores.db")
        self.service = self.start()

    def start(self, *extra):
        return Service(BINARY, self.database, "--verifier", FAKE, "--verifier-data", self.dir.name,
                       *self.OPTIONS, *extra).start()

    def tearDown(self):
        if self.service.process.poll() is None:
            self.service.stop(signal.SIGKILL)
        self.service.log.close()
        self.dir.cleanup()

    def state(self, ident):
        with sqlite3.connect(self.database) as db:
            row = db.execute("SELECT state, reason, attempts FROM recordings WHERE result_id = ?",
                             (ident,)).fetchone()
        return row or ("unverified", "", 0)

    def wait_running(self, ident, attempt):
        deadline = time.monotonic() + 30
        while self.state(ident) != ("running", "", attempt):
            self.assertLess(time.monotonic(), deadline, "the job never started")
            time.sleep(0.05)

    def test_a_worker_killed_in_the_middle_is_retried_once_then_rejected(self):
        marker = os.path.join(self.dir.name, "hang")
        open(marker, "w").close()
        once = self.send(b"Once", 1, b"!hang-while " + marker.encode() + b"\n" + findings(b"Once", 1))
        self.wait_running(once, 1)
        self.service.stop(signal.SIGKILL)
        os.unlink(marker)  # the next attempt runs through
        self.service.start()
        self.assertEqual(self.wait_done([once])[once], ("verified", "", 2))

        open(marker, "w").close()
        twice = self.send(b"Twice", 2, b"!hang-while " + marker.encode() + b"\n" + findings(b"Twice", 2))
        for attempt in (1, 2):
            self.wait_running(twice, attempt)
            self.service.stop(signal.SIGKILL)
            self.service.start()
        self.assertEqual(self.wait_done([twice])[twice], ("rejected", "crashed", 2))
        # The verifiers of the killed services went with them.
        os.unlink(marker)

    def test_a_verifier_out_of_time_is_rejected_as_limit(self):
        self.service.stop(signal.SIGKILL)
        self.service = self.start("--verify-cpu-seconds", "1")
        ident = self.send(b"Spin", 3, b"!spin\n")
        self.assertEqual(self.wait_done([ident])[ident], ("rejected", "limit", 2))

    def test_hostile_uploads_are_refused_and_the_service_goes_on(self):
        port = self.service.port
        self.assertEqual(self.service.get(result_query(b"Host", 9))[0], 200)
        target = replay_query(b"Host", 9).encode()
        head = b"POST " + target + b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        cases = [
            # Declared too large: refused before a byte of it is read.
            (head + b"Content-Length: 70000\r\n\r\n", b" 413 "),
            # Chunked past the cap.
            (head + b"Transfer-Encoding: chunked\r\n\r\n" + (b"8000\r\n" + b"x" * 0x8000 + b"\r\n") * 3 +
             b"0\r\n\r\n", b" 413 "),
            (head + b"Content-Length: 0\r\n\r\n", b" 400 "),  # no recording
            (b"POST /cgi/version.pl?replay&prg=Vontra HTTP/1.1\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", b" 400 "),
            (b"POST /cgi/version.pl?replay&prg=Vontra&inf=ABC HTTP/1.1\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx",
             b" 400 "),
            (b"POST /cgi/version.pl?prg=Vontra&show&type=0 HTTP/1.1\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", b" 405 "),
            (b"POST / HTTP/1.1\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx", b" 405 "),
            (b"GET " + target + b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", b" 405 "),
            # Only a POST may carry a body.
            (b"PUT " + target + b" HTTP/1.1\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx", b" 400 "),
            (b"PUT " + target + b" HTTP/1.1\r\nConnection: close\r\n\r\n", b" 405 "),
            (b"DELETE /replays/1 HTTP/1.1\r\nConnection: close\r\n\r\n", b" 405 "),
            # Cut short: the client goes away inside the body; nobody to answer.
            (head + b"Content-Length: 1000\r\n\r\n" + b"x" * 10, b""),
        ]
        import socket
        for request, expected in cases:
            if expected:
                answer = raw(port, request, timeout=10)
            else:
                # The client really goes away: the service must not wait for its deadline.
                with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
                    s.sendall(request)
                    s.shutdown(socket.SHUT_WR)
                    answer = b""
                    while chunk := s.recv(65536):
                        answer += chunk
            self.assertEqual(answer[8:13] if expected else answer, expected, request[:80])
        # A body slower than the request deadline is cut off too.
        started = time.monotonic()
        self.assertEqual(raw(port, head + b"Content-Length: 1000\r\n\r\nxx", timeout=20), b"")
        self.assertLess(time.monotonic() - started, 15)
        # curl's way: the headers, a wait for "100 Continue", then the body.
        with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
            body = findings(b"Host", 9)
            s.sendall(head + b"Expect: 100-continue\r\nContent-Length: " + str(len(body)).encode() +
                      b"\r\n\r\n")
            self.assertTrue(s.recv(1000).startswith(b"HTTP/1.1 100 Continue"))
            s.sendall(body)
            answer = b""
            while chunk := s.recv(65536):
                answer += chunk
        self.assertIn(b" 202 ", answer.split(b"\r\n")[0] + b" ")
        self.assertEqual(self.service.get("/")[0], 200)
        self.assertIsNone(self.service.process.poll())

    def test_recordings_have_the_results_rate_limit(self):
        self.service.stop(signal.SIGKILL)
        self.service = Service(BINARY, self.database, "--rate-limit", "2").start()  # no verifier
        for score in range(3):
            self.assertEqual(self.service.get(result_query(b"Rate", score))[0], 200 if score < 2 else 429)
        codes = [post(self.service.port, replay_query(b"Rate", score), b"x")[0] for score in range(3)]
        self.assertEqual(codes, [202, 202, 429])
        # Without a verifier they wait queued, on the all tab only.
        self.assertEqual(self.state(1)[0], "queued")
        self.assertNotIn("Rate", self.service.get(VERIFIED)[1].decode())


class PostgresVerification(unittest.TestCase):
    """Two instances over one PostgreSQL, two workers each, share one queue."""

    def setUp(self):
        from scores_cluster import ScoresCluster
        self.dir = tempfile.TemporaryDirectory()
        self.cluster = ScoresCluster(BINARY, 2, options=(
            "--rate-limit", "0", "--verifier", FAKE, "--verifier-data", self.dir.name, "--verify-workers", "2"))

    def tearDown(self):
        self.cluster.stop()
        self.dir.cleanup()

    def test_two_instances_share_the_queue_and_do_no_job_twice(self):
        services = self.cluster.services
        count = 60
        started = time.monotonic()
        for i in range(count):
            name = b"q%d" % i
            # The result to one instance, its recording to the other: one database.
            self.assertEqual(services[i % 2].get(result_query(name, i))[0], 200)
            self.assertEqual(post(services[(i + 1) % 2].port, replay_query(name, i), findings(name, i))[0], 202)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            rows = self.cluster.postgres.query(self.cluster.database, "SELECT state, attempts FROM recordings")
            if len(rows) == count and all(state in DONE for state, _ in rows):
                break
            time.sleep(0.1)
        elapsed = time.monotonic() - started
        self.assertEqual(sorted(set(rows)), [("verified", "1")])
        runs = [re.findall(rb"vontra-scores: result (\d+) attempt", s.read_log()) for s in services]
        done = [int(i) for log in runs for i in log]
        self.assertEqual(sorted(done), sorted(set(done)))  # no job twice
        self.assertEqual(len(done), count)
        self.assertTrue(all(runs), "both instances worked the queue")
        print(f"\n{count} recordings verified by 2 instances x 2 workers (fake verifier) in {elapsed:.1f} s, "
              f"uploads included: {count / elapsed:.1f} jobs/s; per instance {[len(r) for r in runs]}",
              file=sys.stderr)
        # Each instance's verified tab shows them all within a moment.
        time.sleep(0.3)
        for service in services:
            self.assertEqual(service.get(VERIFIED)[1].decode().count("/replays/"), count)


class RealVerifier(unittest.TestCase):
    """The project's own recording verifies with the game's own simulation."""

    def test_the_projects_recording_verifies(self):
        if not REAL:
            self.skipTest("vontra-verify not built")
        recording = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "replay", "recordings",
                                 "high_score.txt")
        with tempfile.TemporaryDirectory() as folder:
            database = os.path.join(folder, "scores.db")
            service = Service(BINARY, database, "--verifier", REAL, "--verifier-data", REAL_DATA,
                              "--verify-memory-mb", "0").start()
            try:
                self.assertEqual(service.get(result_query(b"Pilot", 530))[0], 200)
                with open(recording, "rb") as f:
                    status, _ = post(service.port, replay_query(b"Pilot", 530), f.read())
                self.assertEqual(status, 202)
                deadline = time.monotonic() + 60
                while time.monotonic() < deadline:
                    with sqlite3.connect(database) as db:
                        row = db.execute("SELECT state, reason, detail FROM recordings").fetchone()
                    if row[0] in DONE:
                        break
                    time.sleep(0.2)
                self.assertEqual(row[0], "verified", row)
                verified = service.get(VERIFIED)[1].decode()
                self.assertIn("Pilot", verified)
                self.assertIn("/replays/", verified)
            finally:
                service.stop(signal.SIGKILL)
                service.log.close()


if __name__ == "__main__":
    BINARY, FAKE = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 4:
        REAL, REAL_DATA = sys.argv[3], sys.argv[4]
    unittest.main(argv=sys.argv[:1])
