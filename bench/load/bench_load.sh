#!/usr/bin/env bash
# Host under load: quenzar-host with six quenzar-bot players clicking as fast
# as the host answers (--think-ms 0) through a few whole Normal games on
# 127.0.0.1. Reports click-to-reply latency as the bots measure it
# (--latency-report), the host's CPU time per game (utime + stime from
# /proc/PID/stat, from before the bots log in until they have left, divided by
# the games) and its resident memory at the end. Prints one table.
# Usage: bench/load/bench_load.sh [BUILD_DIR]
#   LOAD_GAMES=N  games to play (default 3)
# Bounded: every bot gives up after 60 s per game, and the run is stopped 30 s
# after that.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
games=${LOAD_GAMES:-3}
second_ms=100
players=6
[[ $games =~ ^[1-9][0-9]?$ ]] || { echo "bench_load: LOAD_GAMES must be 1..99" >&2; exit 2; }
for program in quenzar-host quenzar-bot; do
  [ -x "$build/$program" ] || { echo "bench_load: no $build/$program" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quenzar-load.XXXXXX")
host_pid=
bot_pids=()
cleanup() {
  for pid in "${bot_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -z "$host_pid" ] || kill "$host_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cputicks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

"$build/quenzar-host" --port 0 --second-ms "$second_ms" --seed 1 >"$work/host.log" 2>"$work/host.err" &
host_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n '1s/^quenzar-host .* listening on port \([0-9]*\)$/\1/p' "$work/host.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "bench_load: the host did not start" >&2; cat "$work/host.err" >&2; exit 1; }
cpu_before=$(cputicks "$host_pid")
load=$(cut -d' ' -f1 /proc/loadavg)
started=$(date +%s%3N)

deadline=$((games * 60))
# One at a time, so that Player1 takes seat 1 and starts the games once all six are in.
for n in $(seq 1 "$players"); do
  "$build/quenzar-bot" --host 127.0.0.1 --port "$port" --name "Player$n" --games "$games" --think-ms 0 \
    --wait-players "$players" --variant normal --deadline-s "$deadline" --seed "$n" --latency-report \
    >"$work/Player$n.log" 2>&1 &
  bot_pids+=($!)
  for _ in $(seq 100); do grep -q " logged in as Player$n (" "$work/host.log" && break; sleep 0.1; done
done

failed=0
for pid in "${bot_pids[@]}"; do
  while kill -0 "$pid" 2>/dev/null; do
    (( $(date +%s%3N) - started < (deadline + 30) * 1000 )) || kill "$pid"
    sleep 0.2
  done
  wait "$pid" || failed=$((failed + 1))
done
bot_pids=()
seconds=$(awk -v ms=$(( $(date +%s%3N) - started )) 'BEGIN { printf "%.1f", ms / 1000 }')
cpu_after=$(cputicks "$host_pid")
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$host_pid/status")
kill "$host_pid"; wait "$host_pid" || true; host_pid=

won=$(grep -c '^winner: ' "$work/host.log" || true)
rounds=$(grep -c '^round [0-9]* started$' "$work/host.log" || true)
timed_out=$(grep -c '^round [0-9]* timed out$' "$work/host.log" || true)
[ "$failed" -eq 0 ] && [ "$won" -ge "$games" ] || {
  echo "bench_load: $failed bots failed, $won of $games games won" >&2
  cat "$work"/Player*.log >&2
  exit 1
}
# "quenzar-bot NAME slot S: click to reply over N clicks: p50 A ms, p99 B ms, max C ms"
cat "$work"/Player*.log | sed -n 's/.* over \([0-9]*\) clicks: p50 \([0-9.]*\) ms, p99 \([0-9.]*\) ms, max \([0-9.]*\) ms$/\1 \2 \3 \4/p' \
  >"$work/latency"
[ "$(wc -l <"$work/latency")" -eq "$players" ] || { echo "bench_load: a bot reported no latencies" >&2; exit 1; }
range() { awk -v c="$1" '{ v = $c; if (NR == 1 || v < lo) lo = v; if (NR == 1 || v > hi) hi = v }
                         END { printf "%.1f–%.1f", lo, hi }' "$work/latency"; }
hz=$(getconf CLK_TCK)

echo "## Load"
echo
echo "\`quenzar-host --port 0 --second-ms $second_ms\` on 127.0.0.1 with six \`quenzar-bot\` players at full"
echo "speed (\`--think-ms 0\`): each clicks a legal tile the moment its next tile arrives."
echo "Click to reply is the time from a bot's \"CMD_selecttile\" to the host's \"CMD_setnntile\""
echo "or \"CMD_error\", as the bots report it with \`--latency-report\` (nearest-rank"
echo "percentiles of each bot's own clicks; the table gives the lowest and highest"
echo "of the six). The host hands out one queued message per 10 ms by design, so"
echo "with six players clicking at once each click waits behind the others' in the"
echo "queue: the figure is mostly that queueing, about 6 × 10 ms, not work. Host"
echo "CPU is utime + stime from /proc/PID/stat from before the bots log in until"
echo "they have left, divided by the games; resident memory is read at the end."
echo "A round ends when every board is cleared; the clock (93 ticks of $second_ms ms)"
echo "only bounds it, and the short tick keeps the 41-tick pauses between rounds"
echo "short. On the shared 2-core machine, where other work may run at the same"
echo "time: the latencies are set by the dispatcher and hold, the CPU figures"
echo "scatter from run to run."
echo
echo '```'
echo "bench/load/bench_load.sh ${1:-build}    # LOAD_GAMES=$games"
echo '```'
echo
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(. /etc/os-release && echo "$PRETTY_NAME"); load average $load when the run began."
echo
echo "| measure | value |"
echo "|---|---:|"
echo "| Normal games played to a winner | $won |"
echo "| rounds (ended by the clock) | $rounds ($timed_out) |"
echo "| wall time, first login to the last bot's exit (s) | $seconds |"
echo "| clicks answered, six bots | $(awk '{ n += $1 } END { print n }' "$work/latency") |"
echo "| click to reply, p50 (ms, lowest–highest bot) | $(range 2) |"
echo "| click to reply, p99 (ms, lowest–highest bot) | $(range 3) |"
echo "| click to reply, max (ms, lowest–highest bot) | $(range 4) |"
echo "| host CPU per game (ms) | $(awk -v t=$((cpu_after - cpu_before)) -v hz="$hz" -v g="$won" 'BEGIN { printf "%.0f", 1000 * t / hz / g }') |"
echo "| host CPU over the run (% of one core) | $(awk -v t=$((cpu_after - cpu_before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }') |"
echo "| host resident memory at the end (MiB) | $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }') |"
