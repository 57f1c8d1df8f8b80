#!/usr/bin/env bash
# Host under load: quenzar-host with six quenzar-bot players through a few
# whole Normal games on 127.0.0.1, once at a person's pace (--think-ms 250,
# about four clicks a second each) and once as fast as the host answers
# (--think-ms 0), each with the host's dispatcher as it is and with the first
# build's one-message-per-10-ms tick (the hidden --legacy-dispatch-tick-ms),
# side by side in one run. Reports click-to-reply latency as the bots measure
# it (--latency-report), the host's CPU time per game (utime + stime from
# /proc/PID/stat, from before the bots log in until they have left, divided by
# the games), its wakeups per second while no round runs (context switches
# from /proc/PID/status over a few idle seconds after the games) and its
# resident memory at the end. Prints one table.
# Usage: bench/load/bench_load.sh [BUILD_DIR]
#   LOAD_GAMES=N  games per run at full speed (default 3); the runs at a
#                 person's pace play one game each
# Bounded: every bot gives up after 60 s (full speed) or 150 s (person's pace)
# per game, and each run is stopped 30 s after that.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
games=${LOAD_GAMES:-3}
second_ms=100
players=6
idle_seconds=3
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
switches() { awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)

# run_load NAME THINK_MS LEGACY_TICK_MS GAMES PER_GAME_S: one host, six bots;
# writes the run's figures to $work/NAME.result as "key value" lines.
run_load() {
  local name=$1 think=$2 tick=$3 games=$4 per_game=$5
  local dir=$work/$name
  mkdir -p "$dir"
  "$build/quenzar-host" --port 0 --second-ms "$second_ms" --seed 1 --legacy-dispatch-tick-ms "$tick" \
    >"$dir/host.log" 2>"$dir/host.err" &
  host_pid=$!
  local port=
  for _ in $(seq 100); do
    port=$(sed -n '1s/^quenzar-host .* listening on port \([0-9]*\)$/\1/p' "$dir/host.log")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "bench_load: the host did not start" >&2; cat "$dir/host.err" >&2; exit 1; }
  local cpu_before started deadline
  cpu_before=$(cputicks "$host_pid")
  started=$(date +%s%3N)
  deadline=$((games * per_game))
  # One at a time, so that Player1 takes seat 1 and starts the games once all six are in.
  for n in $(seq 1 "$players"); do
    "$build/quenzar-bot" --host 127.0.0.1 --port "$port" --name "Player$n" --games "$games" --think-ms "$think" \
      --wait-players "$players" --variant normal --deadline-s "$deadline" --seed "$n" --latency-report \
      >"$dir/Player$n.log" 2>&1 &
    bot_pids+=($!)
    for _ in $(seq 100); do grep -q " logged in as Player$n (" "$dir/host.log" && break; sleep 0.1; done
  done
  local failed=0
  for pid in "${bot_pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null; do
      (( $(date +%s%3N) - started < (deadline + 30) * 1000 )) || kill "$pid"
      sleep 0.2
    done
    wait "$pid" || failed=$((failed + 1))
  done
  bot_pids=()
  local seconds cpu_after rss won idle_before idle_after
  seconds=$(awk -v ms=$(( $(date +%s%3N) - started )) 'BEGIN { printf "%.1f", ms / 1000 }')
  cpu_after=$(cputicks "$host_pid")
  sleep 1 # the last closes are worked off
  idle_before=$(switches "$host_pid")
  sleep "$idle_seconds"
  idle_after=$(switches "$host_pid")
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$host_pid/status")
  kill "$host_pid"; wait "$host_pid" || true; host_pid=

  won=$(grep -c '^winner: ' "$dir/host.log" || true)
  [ "$failed" -eq 0 ] && [ "$won" -ge "$games" ] || {
    echo "bench_load: $name: $failed bots failed, $won of $games games won" >&2
    cat "$dir"/Player*.log >&2
    exit 1
  }
  # "quenzar-bot NAME slot S: click to reply over N clicks: p50 A ms, p99 B ms, max C ms"
  cat "$dir"/Player*.log | sed -n 's/.* over \([0-9]*\) clicks: p50 \([0-9.]*\) ms, p99 \([0-9.]*\) ms, max \([0-9.]*\) ms$/\1 \2 \3 \4/p' \
    >"$dir/latency"
  [ "$(wc -l <"$dir/latency")" -eq "$players" ] || { echo "bench_load: $name: a bot reported no latencies" >&2; exit 1; }
  range() { awk -v c="$1" '{ v = $c; if (NR == 1 || v < lo) lo = v; if (NR == 1 || v > hi) hi = v }
                           END { printf "%.1f–%.1f", lo, hi }' "$dir/latency"; }
  {
    echo "games $won"
    echo "rounds $(grep -c '^round [0-9]* started$' "$dir/host.log" || true)"
    echo "wall $seconds"
    echo "clicks $(awk '{ n += $1 } END { print n }' "$dir/latency")"
    echo "p50 $(range 2)"
    echo "p99 $(range 3)"
    echo "max $(range 4)"
    echo "cpu $(awk -v t=$((cpu_after - cpu_before)) -v hz="$hz" -v g="$won" 'BEGIN { printf "%.0f", 1000 * t / hz / g }')"
    echo "idle $(awk -v n=$((idle_after - idle_before)) -v s="$idle_seconds" 'BEGIN { printf "%.1f", n / s }')"
    echo "rss $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')"
  } >"$work/$name.result"
}

load=$(cut -d' ' -f1 /proc/loadavg)
run_load pace-old 250 10 1 150
run_load pace-new 250 0 1 150
run_load full-old 0 10 "$games" 60
run_load full-new 0 0 "$games" 60

value() { awk -v k="$2" '$1 == k { print $2 }' "$work/$1.result"; }
row() {
  echo "| $1 | $(value pace-old "$2") | $(value pace-new "$2") | $(value full-old "$2") | $(value full-new "$2") |"
}

echo "## Load"
echo
echo "\`quenzar-host --port 0 --second-ms $second_ms\` on 127.0.0.1 with six \`quenzar-bot\` players"
echo "in Normal games, at a person's pace (\`--think-ms 250\`, about four clicks a second"
echo "each, one game) and at full speed (\`--think-ms 0\`: each clicks a legal tile the"
echo "moment its next tile arrives, $games games). Each pace runs twice in the same run:"
echo "with the first build's dispatcher (\`--legacy-dispatch-tick-ms 10\`: one queued"
echo "message per 10 ms tick, so each click waits behind the others' in one queue) and"
echo "with today's, which works off every waiting message on the next turn of the event"
echo "loop, taking the connections' queues in turn."
echo "Click to reply is the time from a bot's \"CMD_selecttile\" to the host's \"CMD_setnntile\""
echo "or \"CMD_error\", as the bots report it with \`--latency-report\` (nearest-rank"
echo "percentiles of each bot's own clicks; the table gives the lowest and highest"
echo "of the six). Host CPU is utime + stime from /proc/PID/stat from before the"
echo "bots log in until they have left, divided by the games; idle wakeups are the"
echo "host's context switches per second over $idle_seconds s after the games, with no round"
echo "running; resident memory is read at the end. A round ends when every board is"
echo "cleared; the clock (93 ticks of $second_ms ms) only bounds it, and the short tick keeps"
echo "the 41-tick pauses between rounds short. On the shared 2-core machine, where"
echo "other work may run at the same time, single figures scatter from run to run."
echo
echo '```'
echo "bench/load/bench_load.sh ${1:-build}    # LOAD_GAMES=$games"
echo '```'
echo
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(. /etc/os-release && echo "$PRETTY_NAME"); load average $load when the run began."
echo
echo "| measure | 250 ms, 10 ms tick | 250 ms, today | full speed, 10 ms tick | full speed, today |"
echo "|---|---:|---:|---:|---:|"
row "Normal games played to a winner" games
row "rounds" rounds
row "wall time, first login to the last bot's exit (s)" wall
row "clicks answered, six bots" clicks
row "click to reply, p50 (ms, lowest–highest bot)" p50
row "click to reply, p99 (ms, lowest–highest bot)" p99
row "click to reply, max (ms, lowest–highest bot)" max
row "host CPU per game (ms)" cpu
row "host wakeups while no round runs (per s)" idle
row "host resident memory at the end (MiB)" rss
