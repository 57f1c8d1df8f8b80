#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_scorerequest from real traffic: what the
game's own windows send to quenzar-scores while the given tests run.

    fuzz/record_scores_traffic.py BUILD fuzz/corpus/fuzz_scorerequest BUILD/tests/tst_chatrecords ...

The tests start BUILD/quenzar-scores through QUENZAR_BUILD_DIR; this script
hands them a folder where that name is a recording proxy (this script again,
with --proxy) in front of the real server, on 127.0.0.1 only. Every
connection's request bytes become one seed file, named by their hash."""

import hashlib
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading


def proxy(real_server, seeds, arguments):
    """Runs the real server on a free port and forwards to it, recording."""
    arguments = list(arguments)
    if "--port" in arguments:
        arguments[arguments.index("--port") + 1] = "0"
    server = subprocess.Popen([real_server] + arguments, stdout=subprocess.PIPE)
    line = server.stdout.readline().decode().strip()
    real_port = int(line.rsplit(":", 1)[1])
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print("listening on 127.0.0.1:%d" % listener.getsockname()[1], flush=True)

    def stop(*_):
        server.terminate()
        server.wait()
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    def pump(source, target, record):
        data = b""
        try:
            while True:
                chunk = source.recv(65536)
                if not chunk:
                    break
                if record is not None and len(data) < 16384:
                    data += chunk
                target.sendall(chunk)
        except OSError:
            pass
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass
        if record is not None and data:
            name = hashlib.sha1(data).hexdigest()[:16]
            with open(os.path.join(record, name), "wb") as seed:
                seed.write(data[:16384])

    while True:
        client, _ = listener.accept()
        upstream = socket.create_connection(("127.0.0.1", real_port))
        threading.Thread(target=pump, args=(client, upstream, seeds), daemon=True).start()
        threading.Thread(target=pump, args=(upstream, client, None), daemon=True).start()


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "--proxy":
        proxy(sys.argv[2], sys.argv[3], sys.argv[4:])
        return
    build, seeds, tests = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]
    os.makedirs(seeds, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        for entry in os.listdir(build):
            if entry != "quenzar-scores":
                os.symlink(os.path.join(build, entry), os.path.join(folder, entry))
        wrapper = os.path.join(folder, "quenzar-scores")
        with open(wrapper, "w") as script:
            script.write('#!/bin/sh\nexec "%s" "%s" --proxy "%s" "%s" "$@"\n'
                         % (sys.executable, os.path.abspath(__file__), os.path.join(build, "quenzar-scores"), seeds))
        os.chmod(wrapper, 0o755)
        environment = dict(os.environ, QUENZAR_BUILD_DIR=folder, QT_QPA_PLATFORM="offscreen")
        for test in tests:
            subprocess.run([test], env=environment, check=False)
    print("%d seeds in %s" % (len(os.listdir(seeds)), seeds))


if __name__ == "__main__":
    main()
