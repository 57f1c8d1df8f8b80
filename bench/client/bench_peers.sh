#!/usr/bin/env bash
# Player window beside two Qt games from Debian: start-up to the first shown
# window (median of 10 starts each) and resident memory 5 s after that window
# shows, measured the same way for all three in one run, under one X server
# and one D-Bus session (the KDE games leave at once without a session bus).
# The starts take turns (quenzar, then each peer, ten times over), so load
# from other work on the machine falls on all of them alike.
# The peers are no build dependencies; install them only to measure:
#   apt-get install --no-install-recommends kblocks klickety
# A peer that is not installed is skipped with a line that says so.
# Usage: bench/client/bench_peers.sh [BUILD_DIR]   (runs itself under xvfb-run and dbus-run-session when needed)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
if [ -z "${DISPLAY:-}" ] || ! xwininfo -root >/dev/null 2>&1; then
  command -v xvfb-run >/dev/null || { echo "bench_peers: xvfb-run (xvfb) is needed" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
command -v xwininfo >/dev/null || { echo "bench_peers: xwininfo (x11-utils) is needed" >&2; exit 1; }
[ -x "$build/quenzar" ] || { echo "bench_peers: no $build/quenzar" >&2; exit 1; }
unset QT_QPA_PLATFORM
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/home" "$home/runtime"
# A fresh home for every program: nobody's settings or saved games count.
export HOME=$home/home XDG_RUNTIME_DIR=$home/runtime
export QUENZAR_HOME=$home/quenzar QUENZAR_PORT=0 QUENZAR_LOBBY_PORT=1
load=$(cut -d' ' -f1 /proc/loadavg)

# label, Debian package ("-" for our own build), program, title of its main window
programs=("quenzar|-|$build/quenzar|Quenzar"
          "KBlocks|kblocks|/usr/games/kblocks|KBlocks"
          "Klickety|klickety|/usr/games/klickety|Klickety")
present=()
skipped=()
for entry in "${programs[@]}"; do
  IFS='|' read -r label package program title <<<"$entry"
  if [ -x "$program" ]; then
    present+=("$entry")
  else
    echo "bench_peers: $label skipped: $program is not installed (apt-get install --no-install-recommends $package)" >&2
    skipped+=("$label|$package")
  fi
done

now_ms() { date +%s%3N; }

# Whether a top-level window titled $1 is viewable.
shown() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk -v t="\"$1\":" 'index($0, t) { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

# Starts PROGRAM, waits until its window TITLE is viewable; prints "PID MS".
start() {
  local program=$1 title=$2 t0 pid
  t0=$(now_ms)
  QUENZAR_INSTANCE=bench "$program" >/dev/null 2>"$home/stderr" &
  pid=$!
  until shown "$title"; do
    kill -0 "$pid" 2>/dev/null || { echo "bench_peers: $program ended early:" >&2; cat "$home/stderr" >&2; exit 1; }
    sleep 0.002
  done
  echo "$pid $(( $(now_ms) - t0 ))"
}

# Ends the program and waits until its window is gone, so the next start is timed alone.
stop() {
  kill "$1" 2>/dev/null || true
  while [ -d /proc/"$1" ] || shown "$2"; do sleep 0.01; done
}

declare -A times rss
for round in $(seq 1 10); do
  for entry in "${present[@]}"; do
    IFS='|' read -r label package program title <<<"$entry"
    read -r pid ms < <(start "$program" "$title")
    times[$label]+="$ms "
    if [ "$round" -eq 10 ]; then
      sleep 5
      rss[$label]=$(awk '/VmRSS/ { print $2 }' /proc/"$pid"/status)
    fi
    stop "$pid" "$title"
  done
done

median() { printf '%s\n' $1 | sort -n | awk '{ a[NR] = $1 } END { print (a[int((NR + 1) / 2)] + a[int(NR / 2) + 1]) / 2 }'; }
range() { printf '%s\n' $1 | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "–" hi }'; }
version() {
  if [ "$1" = - ]; then echo "this build, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)"
  else echo "Debian $1 $(dpkg-query -W -f '${Version}' "$1" 2>/dev/null), Qt $(dpkg-query -W -f '${Version}' libqt5core5a 2>/dev/null | sed 's/[+-].*//')"; fi
}

echo "## Player window beside other Qt games"
echo
echo "Start-up of \`quenzar\` (a solo game) and of two Qt games from Debian 12 until the"
echo "main window is viewable on the X server, timed from the shell by polling"
echo "\`xwininfo\` (each figure includes a few milliseconds of polling); resident"
echo "memory 5 s after the window shows. All three under the same Xvfb and D-Bus"
echo "session, each with a fresh home folder, their starts taking turns. The KDE"
echo "games are built on Qt 5 and the KDE Frameworks, which they load at start."
echo "On the shared 2-core machine, where other work may run at the same time:"
echo "single starts scatter, the medians are what compare."
echo
echo '```'
echo "apt-get install --no-install-recommends kblocks klickety   # only for the measurement"
echo "bench/client/bench_peers.sh ${1:-build}    # runs itself under xvfb-run and dbus-run-session"
echo '```'
echo
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
  "$(. /etc/os-release && echo "$PRETTY_NAME"); load average $load when the run began."
echo
echo "| program | from | start-up, median of 10 (ms) | fastest–slowest (ms) | resident memory (MiB) |"
echo "|---|---|---:|---:|---:|"
for entry in "${present[@]}"; do
  IFS='|' read -r label package program title <<<"$entry"
  echo "| $label | $(version "$package") | $(median "${times[$label]}") | $(range "${times[$label]}") |" \
    "$(awk -v k="${rss[$label]}" 'BEGIN { printf "%.1f", k / 1024 }') |"
done
for entry in "${skipped[@]}"; do
  IFS='|' read -r label package <<<"$entry"
  echo "| $label | Debian $package: not installed, skipped | | | |"
done
