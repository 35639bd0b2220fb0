#!/usr/bin/env python3
"""The online loop end to end: a score service on loopback with the game's verifier, the game
built to send to it played through to a result that it sends with its recording, the service
replaying that recording to a verified result, and headless Chromium finding the result on the
verified tab, the all tab and the home page. The verified row's recording is downloaded and
replayed headless to the checksum its own end line names.

Usage: world_table.py SCORES_SERVICE GAME DATA_DIR PORT VERIFIER
(on the X screen of scripts/xvfb-run-game; GAME must be built for http://127.0.0.1:PORT).
The pages' screenshots and the run's go to $VONTRA_E2E_SHOTS (default: a new temp folder).
"""

import html
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "server", "tests"))
import play_through  # noqa: E402
from scores_client import Service  # noqa: E402
from service_test import chromium  # noqa: E402

TABLE = "/cgi/version.pl?prg=Vontra&show&type=0"
ALL = TABLE + "&all"
# The sanitizers' verifier replays many times slower, and shares the machine with the suite.
VERIFY_WITHIN_S = 60 if os.environ.get("VONTRA_SANITIZED") else 10


def row_pattern(name, score):
    """The table row of one result: its name cell followed by its score cell."""
    return r'<td class="name">%s</td><td>%d</td>' % (re.escape(html.escape(name)), score)


def verified_link(page, name, score):
    """The recording link of the result's row, or None while the row is not verified."""
    match = re.search(row_pattern(name, score) + r'<td>[^<]*</td><td><a class="replay" href="(/replays/\d+)"',
                      page)
    return match.group(1) if match else None


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as answer:
        return answer.read()


def replay(verifier, data, path):
    """vontra-verify's verdict on a file, as a dict."""
    run = subprocess.run([verifier, "--data", data, path], capture_output=True, timeout=300)
    verdict = dict(line.split("=", 1) for line in run.stdout.decode().splitlines() if "=" in line)
    verdict["exit"] = run.returncode
    return verdict


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    binary, game, data, _, verifier = (os.path.abspath(a) for a in sys.argv[1:6])
    port = int(sys.argv[4])
    shots = os.environ.get("VONTRA_E2E_SHOTS") or tempfile.mkdtemp(prefix="vontra-world-")
    os.makedirs(shots, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="vontra-world-service-")
    options = ["--verifier", verifier, "--verifier-data", data]
    if os.environ.get("VONTRA_SANITIZED"):
        options += ["--verify-memory-mb", "0"]  # AddressSanitizer reserves far more than it uses
    service = Service(binary, os.path.join(folder, "scores.db"), *options, port=port).start()
    try:
        score = play_through.play(game, data, shots, send=True)
        if score is None:
            return 1
        base = "http://127.0.0.1:%d" % port
        # The game's own request is the only one that stored anything.
        log = service.read_log().decode("utf-8", "replace")
        sent = [line for line in log.splitlines() if "/cgi/version.pl?hs" in line]
        if len(sent) != 1 or sent[0].split('"')[2].split()[0] != "200":
            print("FAIL: expected one result request answered 200, the log has:\n%s" % log)
            return 1
        uploaded = time.monotonic()
        uploads = [line for line in log.splitlines() if "/cgi/version.pl?replay" in line]
        if len(uploads) != 1 or uploads[0].split('"')[2].split()[0] != "202":
            print("FAIL: expected one recording stored (202), the log has:\n%s" % log)
            return 1
        name = play_through.TYPED_NAME
        link = None
        while link is None and time.monotonic() - uploaded < VERIFY_WITHIN_S:
            link = verified_link(fetch(base + TABLE).decode("utf-8"), name, score)
            time.sleep(0.2)
        if link is None:
            print("FAIL: %s with %d not verified within %d s of the upload; all tab:\n%s"
                  % (name, score, VERIFY_WITHIN_S, fetch(base + ALL).decode("utf-8")[-3000:]))
            return 1
        print("verified %.1f s after the upload" % (time.monotonic() - uploaded))
        for label, target in (("world-table", TABLE), ("all", ALL), ("home", "/")):
            dom = chromium(folder, "--dump-dom", base + target)
            if not re.search(row_pattern(play_through.TYPED_NAME, score), dom):
                print("FAIL: %s page lacks %s with %d:\n%s" % (label, play_through.TYPED_NAME,
                                                                score, dom[-3000:]))
                return 1
            if label != "home" and verified_link(dom, name, score) != link:
                print("FAIL: %s page's row of %s does not link %s" % (label, name, link))
                return 1
            chromium(folder, "--window-size=900,1100",
                     "--screenshot=%s/%s.png" % (shots, label), base + target)
        download = os.path.join(shots, "downloaded.vontra")
        with open(download, "wb") as out:
            out.write(fetch(base + link))
        verdict = replay(verifier, data, download)
        if (verdict.get("status") != "ok" or verdict.get("end_matches") != "1"
                or verdict.get("score") != str(score)):
            print("FAIL: the downloaded recording does not replay to its end: %s" % verdict)
            return 1
        print("the downloaded recording replays headless to its checksum %s" % verdict["end"])
        print("%s with %d sent by the game, verified and shown on the pages; screenshots in %s"
              % (play_through.TYPED_NAME, score, shots))
        return 0
    finally:
        service.stop()


if __name__ == "__main__":
    sys.exit(main())
