#!/usr/bin/env python3
"""Plays one short game against a running quenzar-host and writes the seed
corpora of the fuzz harnesses from what went over the wire.

    fuzz/record_traffic.py BUILD/quenzar-host fuzz/corpus

Three players log in; slot 1 chats, sends a phrase and starts a game; every
player clicks a cell that matches its Current until its board is empty. The
host runs with a fixed seed and short clock seconds, so the game ends in a
few seconds. Each seed file is cut at message boundaries and kept small."""

import os
import select
import socket
import subprocess
import sys
import time

TERM = b"\xff"
SEED = 7
SECOND_MS = 40


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Player:
    def __init__(self, port, name, log):
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.name = name
        self.log = log  # the host's script: (kind, slot, text)
        self.slot = 0
        self.stream = b""  # every byte the host sent us
        self.pending = b""
        self.tiles = {}
        self.current = 0
        self.won = False

    def send(self, text):
        self.log.append(("m", self.slot, text))
        self.sock.sendall(text + TERM)

    def pump(self):
        data = self.sock.recv(65536)
        if not data:
            raise EOFError(self.name)
        self.stream += data
        self.pending += data
        while TERM in self.pending:
            message, self.pending = self.pending.split(TERM, 1)
            self.handle(message)

    def handle(self, message):
        name, _, rest = message.partition(b"+")
        fields = rest.split(b"+")
        if name == b"CMD_sendlogininfo":
            self.slot = int(fields[0])
            self.send(b"CMD_logininfo+%d+1.0.8+%s" % (self.slot, self.name))
        elif name == b"CMD_settiles":
            n = [int(f) for f in fields]
            self.tiles = {(n[i], n[i + 1]): n[i + 2] for i in range(0, len(n), 3)}
        elif name == b"CMD_setnexttile":
            self.current = int(fields[0])
            self.click()
        elif name == b"CMD_removetile":
            self.tiles[(int(fields[1]), int(fields[2]))] = 0
        elif name == b"CMD_bombed":
            cells = [int(f) for f in fields[5:]]
            for i in range(0, len(cells), 2):
                self.tiles[(cells[i], cells[i + 1])] = 0
        elif name == b"CMD_winner":
            self.won = True

    def click(self):
        # Each player prefers another cell, so that one of them wins.
        playable = [cell for cell, t in sorted(self.tiles.items())
                    if t != 0 and (t == self.current or 6 in (t, self.current))]
        if playable:
            x, y = playable[(self.slot - 1) * len(playable) // 3]
            self.send(b"CMD_selecttile+%d+%d+%d" % (self.slot, x, y))


def messages(stream):
    return [m + TERM for m in stream.split(TERM)[:-1]]


def pieces(msgs, limit):
    """Consecutive runs of whole messages, each at most `limit` bytes."""
    run = b""
    for m in msgs:
        if run and len(run) + len(m) > limit:
            yield run
            run = b""
        run += m[:limit]
    if run:
        yield run


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    host_program, corpus = sys.argv[1], sys.argv[2]
    port = free_port()
    host = subprocess.Popen([host_program, "--port", str(port), "--seed", str(SEED),
                             "--second-ms", str(SECOND_MS)], stdout=subprocess.DEVNULL)
    log = []
    ticks_at = time.monotonic()
    try:
        time.sleep(0.5)
        players = []
        for name in (b"Ann", b"Bob+Co", b"Cy"):
            log.append(("o", 0, b""))
            players.append(Player(port, name, log))
            time.sleep(0.1)
            players[-1].pump()
        first = players[0]
        first.send(b"CMD_chat+1+hello www.example.org|clRed")
        first.send(b"CMD_phrase+1+ says: Good One!|$00FF8000")
        first.send(b"CMD_action+1+waves|clBlue")
        first.send(b"CMD_startgame+Ann+1+")
        deadline = time.monotonic() + 30
        while not all(p.won for p in players) and time.monotonic() < deadline:
            ready, _, _ = select.select([p.sock for p in players], [], [], 0.2)
            for p in players:
                if p.sock in ready:
                    before = len(log)
                    p.pump()
                    if len(log) > before:
                        # The host's clock ran meanwhile: note its ticks before the new sends.
                        now = time.monotonic()
                        ticks = int((now - ticks_at) * 1000 / SECOND_MS)
                        ticks_at = now
                        if ticks:
                            log.insert(before, ("t", min(ticks, 255), b""))
    finally:
        host.terminate()
        host.wait()

    # Host to player: the framer, the player window and the replay panel.
    for k, p in enumerate(players, 1):
        msgs = messages(p.stream)
        runs = list(pieces(msgs, 3000))
        # Seat 1's start of the game, and how the game ends for the others.
        chosen = list(enumerate(runs))[:3] if k == 1 else [(len(runs) - 1, runs[-1])]
        for i, run in chosen:
            write(f"{corpus}/fuzz_chatform", f"seat{k}-{i}", bytes([0x31]) + run)
        write(f"{corpus}/fuzz_framer", f"host-to-seat{k}", bytes([17]) + runs[0 if k == 1 else -1])
        replay = [m for m in msgs if m.split(b"+")[0] in (b"CMD_resettiles", b"CMD_resetbonus", b"CMD_thepath")]
        if k == 1:
            for i, run in enumerate(list(pieces(replay, 3000))[:3]):
                write(f"{corpus}/fuzz_winnerspath", f"round{i}", run + b"tick" + TERM)

    # Player to host: the framer and the match's script.
    sent = b"".join(text + TERM for kind, _, text in log if kind == "m")
    for i, run in enumerate(list(pieces(messages(sent), 2000))[:2]):
        write(f"{corpus}/fuzz_framer", f"players-to-host-{i}", bytes([5]) + run)
    script = b""
    for kind, slot, text in log:
        if kind == "o":
            script += b"o"
        elif kind == "t":
            script += b"t" + bytes([slot])
        else:
            script += b"m" + str(slot).encode() + text + TERM
    header = bytes([1]) + SEED.to_bytes(4, "little")
    write(f"{corpus}/fuzz_match", "game", header + script)
    write(f"{corpus}/fuzz_match", "opening", header + script[:1500])


if __name__ == "__main__":
    main()
