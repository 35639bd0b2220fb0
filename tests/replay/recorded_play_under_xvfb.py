#!/usr/bin/env python3
"""The real game records what it played, and the recording replays headless to its end.

Usage: recorded_play_under_xvfb.py GAME VERIFY DATA_DIR

On the current X screen (DISPLAY, with a window manager) the game starts in a folder of its own,
its menu is walked with the arrows and Enter into a race, driven with Up held, and the program
is ended from outside (SIGTERM, which the game takes as a quit). Its session must then lie in
Data/Save/Replays as a packed .vontra file, and vontra-verify must replay it with the game's own
simulation to the checksum its end line names. Last, `GAME --watch` plays the file back in the
window to its end and quits by itself, writing no recording and no save file of its own.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "crash"))
from game_driver import Game, differs_from, make_workdir, xdotool  # noqa: E402
from play_through import Failure  # noqa: E402


def verdict(verify, data, path):
    out = subprocess.run([verify, "--data", data, path], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=300)
    if out.returncode != 0:
        raise Failure("vontra-verify ended with %d: %s" % (out.returncode, out.stderr))
    return dict(line.split("=", 1) for line in out.stdout.splitlines())


def main():
    game_binary, verify, data = sys.argv[1:4]
    workdir = tempfile.mkdtemp(prefix="vontra-recorded-")
    game = None
    try:
        make_workdir(workdir, data)
        game = Game(game_binary, workdir)
        game.wait_window()
        menu = game.menu_standing()
        # Down and back up (held states), then Enter on "new game" and on the first car.
        down = game.hold("Down", "menu down", differs_from(menu, (0, 0, 800, 600)))
        game.hold("Up", "menu up", differs_from(down, (0, 0, 800, 600)))
        game.xdotool_key("Return")
        time.sleep(1.0)
        game.xdotool_key("Return")
        time.sleep(1.5)
        xdotool("keydown", "Up")
        time.sleep(2.0)
        xdotool("keyup", "Up")
        game.process.send_signal(signal.SIGTERM)
        if game.wait_exit() != 0:
            raise Failure("the game ended with status %d" % game.process.returncode)
        folder = os.path.join(workdir, "Data", "Save", "Replays")
        files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if len(files) != 1 or not files[0].endswith(".vontra"):
            raise Failure("Data/Save/Replays holds %s, not one session" % files)
        path = os.path.join(folder, files[0])
        with open(path, "rb") as f:
            if f.read(1) != b"\x78":
                raise Failure("%s is not packed with zlib" % path)
        v = verdict(verify, data, path)
        print("verdict:", v)
        if v.get("status") != "ok" or v.get("end_matches") != "1":
            raise Failure("the recording did not replay to its end: %s" % v)
        if int(v["frames"]) < 120:
            raise Failure("only %s frames were recorded" % v["frames"])

        # Watching plays the session back and ends with it; the player's files stay as they are.
        saves_before = sorted(os.listdir(os.path.join(workdir, "Data", "Save")))
        hs = os.path.join(workdir, "Data", "Save", "hs")
        hs_before = open(hs, "rb").read() if os.path.exists(hs) else None
        started = time.monotonic()
        watch = subprocess.run([game_binary, "--watch", path], cwd=workdir, timeout=120,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        took = time.monotonic() - started
        if watch.returncode != 0:
            raise Failure("--watch ended with %d: %s" % (watch.returncode, watch.stdout))
        if sorted(os.listdir(os.path.join(workdir, "Data", "Save"))) != saves_before or \
                sorted(os.listdir(folder)) != files:
            raise Failure("--watch changed the save folder")
        if (open(hs, "rb").read() if os.path.exists(hs) else None) != hs_before:
            raise Failure("--watch wrote the table")
        # At its own speed: not much faster than the frames at 60 a second.
        if took < int(v["frames"]) / 60.0 * 0.8:
            raise Failure("--watch played %s frames in %.1f s" % (v["frames"], took))
        print("watched %s frames in %.1f s" % (v["frames"], took))
    finally:
        if game is not None:
            game.stop()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
