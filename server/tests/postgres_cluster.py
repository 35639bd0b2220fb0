"""A throw-away PostgreSQL cluster on a free loopback port, in a temporary folder; as root the
server runs as the `postgres` user. Stopped and removed by stop().

The one implementation for every test: the Python tests import it, and the C++ tests drive it
as a child process (`postgres_cluster.py serve`, see serve() and postgres_cluster.h)."""
import glob
import os
import shutil
import socket
import subprocess
import sys
import tempfile


def _server_bin():
    """The server binaries of whichever PostgreSQL is installed: where pg_config says, else the
    newest of Debian's side-by-side installations."""
    try:
        found = subprocess.run(["pg_config", "--bindir"], check=True, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True).stdout.strip()
        if os.path.exists(os.path.join(found, "initdb")):
            return found
    except (OSError, subprocess.CalledProcessError):
        pass
    installed = glob.glob("/usr/lib/postgresql/*/bin/initdb")
    if installed:
        # /usr/lib/postgresql/<version>/bin/initdb, versions such as 9.6 or 15
        def version(path):
            return [int(part) for part in path.split("/")[-3].split(".") if part.isdigit()]
        return os.path.dirname(max(installed, key=version))
    raise RuntimeError("no PostgreSQL server binaries (initdb): install postgresql and libpq-dev")


BIN = _server_bin()


class PostgresCluster:
    def __init__(self, settings=()):
        """settings: extra server settings, "name=value" each."""
        self.settings = " ".join("-c " + setting for setting in settings)
        self.dir = tempfile.mkdtemp(prefix="vontra-pg-")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        if os.geteuid() == 0:
            shutil.chown(self.dir, "postgres")
        self._run(f"{BIN}/initdb", "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync",
                  "-D", self.dir + "/data")
        self.start()

    def _run(self, *command):
        if os.geteuid() == 0:
            command = ("runuser", "-u", "postgres", "--") + command
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def start(self):
        self._run(f"{BIN}/pg_ctl", "-D", self.dir + "/data", "-w", "-l", self.dir + "/server.log", "-o",
                  f"-p {self.port} -k {self.dir} -c listen_addresses=127.0.0.1 {self.settings}", "start")

    def halt(self):
        """Stops the server and keeps its data, for start() to bring it back."""
        self._run(f"{BIN}/pg_ctl", "-D", self.dir + "/data", "-w", "-m", "fast", "stop")

    def restart(self):
        self._run(f"{BIN}/pg_ctl", "-D", self.dir + "/data", "-w", "-m", "fast", "restart")

    def create_database(self, name):
        self._run(f"{BIN}/createdb", "-h", "127.0.0.1", "-p", str(self.port), "-U", "postgres", name)
        return f"postgresql://postgres@127.0.0.1:{self.port}/{name}"

    def query(self, database, sql):
        command = ["psql", "-h", "127.0.0.1", "-p", str(self.port), "-U",
                   "postgres", "-d", database, "-At", "-F", "\t", "-c", sql]
        out = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
        return [tuple(line.split("\t")) for line in out.splitlines()]

    def stop(self):
        try:
            self._run(f"{BIN}/pg_ctl", "-D", self.dir + "/data", "-m", "immediate", "stop")
        finally:
            shutil.rmtree(self.dir, ignore_errors=True)


def serve(settings, commands=sys.stdin, answers=sys.stdout):
    """A cluster for a process in another language, over lines: "ready PORT" once the server runs,
    then one answer per command line: "create NAME" -> "url URL", "restart" -> "ok"; a failed
    command answers "error TEXT". The end of the commands (the caller closed the pipe or died)
    stops the server and removes its folder."""
    def say(line):
        answers.write(line + "\n")
        answers.flush()

    cluster = PostgresCluster(settings)
    try:
        say(f"ready {cluster.port}")
        for line in commands:
            words = line.split()
            try:
                if len(words) == 2 and words[0] == "create":
                    say("url " + cluster.create_database(words[1]))
                elif words == ["restart"]:
                    cluster.restart()
                    say("ok")
                else:
                    say("error unknown command: " + line.strip())
            except (OSError, subprocess.CalledProcessError) as error:
                say(f"error {error}")
    finally:
        cluster.stop()


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] != "serve":
        sys.exit("usage: postgres_cluster.py serve [name=value ...]")
    serve(sys.argv[2:])
