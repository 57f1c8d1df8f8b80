#!/usr/bin/env bash
# Player window: start-up time to the first shown window (median of 10), resident
# memory once the solo game waits for its start, and the idle cost of that wait
# over 30 s (wakeups from the context switches of all threads, and CPU).
# Usage: bench/client/bench_client.sh [BUILD_DIR]   (runs itself under xvfb-run when there is no display)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
if [ -z "${DISPLAY:-}" ] || ! xwininfo -root >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$build"
fi
command -v xwininfo >/dev/null || { echo "bench_client: xwininfo (x11-utils) is needed" >&2; exit 1; }
unset QT_QPA_PLATFORM
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export QUENZAR_HOME=$home QUENZAR_PORT=0 QUENZAR_LOBBY_PORT=1

now_ms() { date +%s%3N; }

# Starts the game, waits until its main window is viewable; prints "PID MS".
start_game() {
  local t0 pid
  t0=$(now_ms)
  QUENZAR_INSTANCE=bench-$1 "$build/quenzar" >/dev/null 2>"$home/stderr-$1" &
  pid=$!
  until xwininfo -name Quenzar 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "bench_client: quenzar ended early:" >&2; cat "$home/stderr-$1" >&2; exit 1; }
    sleep 0.002
  done
  echo "$pid $(( $(now_ms) - t0 ))"
}

# One line per thread: its id and its context switches so far.
# Ends the game and waits until its window is gone, so the next start is timed alone.
stop_game() {
  kill "$1" 2>/dev/null || true
  while [ -d /proc/"$1" ] || xwininfo -name Quenzar >/dev/null 2>&1; do sleep 0.01; done
}

switches() {
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status" 2>/dev/null || echo 0)"
  done
}
cputicks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }

times=()
for i in $(seq 1 10); do
  read -r pid ms < <(start_game "$i")
  times+=("$ms")
  stop_game "$pid"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (a[int((NR + 1) / 2)] + a[int(NR / 2) + 1]) / 2 }')

read -r pid ms < <(start_game idle)
sleep 5
rss=$(awk '/VmRSS/ { print $2 }' /proc/"$pid"/status)
threads=$(ls /proc/"$pid"/task | wc -l)
switches "$pid" >"$home/before"; c0=$(cputicks "$pid")
sleep 30
switches "$pid" >"$home/after"; c1=$(cputicks "$pid")
# Threads that came or went in between count from or up to zero.
wakeups=$(awk 'NR == FNR { before[$1] = $2; next } { n += $2 - before[$1] } END { print n }' "$home/before" "$home/after")
stop_game "$pid"
hz=$(getconf CLK_TCK)

echo "bench/client/bench_client.sh $1"
echo
echo "| measure | value |"
echo "|---|---:|"
echo "| start-up to the first shown window, median of 10 (ms) | $median |"
echo "| start-up, all 10 runs (ms) | ${times[*]} |"
echo "| resident memory, solo game waiting for its start (MiB) | $(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }') |"
echo "| threads | $threads |"
echo "| idle wakeups per second over 30 s (context switches, all threads) | $(awk -v d="$wakeups" 'BEGIN { printf "%.2f", d / 30 }') |"
echo "| idle CPU over 30 s (% of one core) | $(awk -v t=$((c1 - c0)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 30 }') |"
