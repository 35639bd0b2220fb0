#!/usr/bin/python3
"""Stands in for vontra-verify in the service's tests: the "recording" it reads on stdin is a
script of what to do. Lines without "!" are printed as they are (the findings); directives:

    !sleep S          wait S seconds first
    !hang-while PATH  wait as long as PATH exists (a test removes it to let the job go on)
    !signal N         die by signal N
    !exit N           exit with status N after printing
    !spin             use CPU until the limit stops it
    !probe-network    print network=refused or network=open
    !probe-write P    print write=refused or write=open for creating the file P
    !probe-fds        print fds=<the open descriptors above 2>
    !probe-nice       print nice=<its niceness>
    !alloc MB         print alloc=ok or alloc=refused for taking MB MiB at once
    !flood N          print N bytes
"""
import os
import signal
import socket
import sys
import time

code = 0
out = []
for line in sys.stdin.buffer.read().decode("latin-1").splitlines():
    if not line.startswith("!"):
        out.append(line)
        continue
    word, _, arg = line[1:].partition(" ")
    if word == "sleep":
        time.sleep(float(arg))
    elif word == "hang-while":
        while os.path.exists(arg):
            time.sleep(0.05)
    elif word == "signal":
        sys.stdout.flush()
        os.kill(os.getpid(), int(arg))
    elif word == "exit":
        code = int(arg)
    elif word == "spin":
        while True:
            pass
    elif word == "probe-network":
        try:
            socket.create_connection(("127.0.0.1", 9), timeout=1).close()
            out.append("network=open")
        except ConnectionRefusedError:
            out.append("network=open")  # the socket was made: only nobody listened
        except OSError:
            out.append("network=refused")
    elif word == "probe-write":
        try:
            open(arg, "w").close()
            out.append("write=open")
        except OSError:
            out.append("write=refused")
    elif word == "alloc":
        try:
            block = bytearray(int(arg) << 20)
            out.append("alloc=ok")
            del block
        except MemoryError:
            out.append("alloc=refused")
    elif word == "flood":
        out.append("x" * int(arg))
    elif word == "probe-fds":
        fds = sorted(int(fd) for fd in os.listdir("/proc/self/fd") if int(fd) > 2)
        out.append("fds=" + ",".join(map(str, fds)))
    elif word == "probe-nice":
        out.append("nice=%d" % os.nice(0))
sys.stdout.write("".join(line + "\n" for line in out))
sys.stdout.flush()
sys.exit(code)
