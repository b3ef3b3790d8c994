#!/usr/bin/env bash
# Resident memory of the notepad against two common plain-text editors, one
# Qt (featherpad) and one GTK (mousepad), empty and with a large file open,
# each measured once it is idle (its CPU time has stopped growing). The peers
# are not the project's dependencies: each is measured when it is installed
# and reported absent otherwise. Needs an X display; without one it starts
# Xvfb on display :97 (or $BENCH_DISPLAY).
#
# Usage: memory_against_peers.sh BUILD_DIR [MEGABYTES]
set -euo pipefail
build=${1:?usage: memory_against_peers.sh BUILD_DIR [MEGABYTES]}
megabytes=${2:-10}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    export DISPLAY=${BENCH_DISPLAY:-:97}
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    sleep 1
fi

# The GBK text the editor benchmarks open, in lines of 50 bytes; the peers
# get the same text in UTF-8, which they read as it is (given the GBK file,
# one takes it for Latin-1 and the other stops at an encoding question).
file=$work/large.txt
peer_file=$work/large-utf8.txt
python3 - "$file" "$peer_file" "$megabytes" <<'PY'
import sys
line = '春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\r\n'
size = int(sys.argv[3]) << 20
lines = size // len(line.encode('gbk')) + 1
with open(sys.argv[1], 'wb') as out:
    out.write(line.encode('gbk') * lines)
with open(sys.argv[2], 'wb') as out:
    out.write(line.encode('utf-8') * lines)
PY

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
status_mib() { awk -v f="$2:" '$1 == f {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# Starts an editor, waits until it has shown and then spent no CPU for a
# second, prints its resident and peak memory, and ends it.
measure_peer() {
    local name=$1 case=$2
    shift 2
    HOME=$work/home-$name XDG_CONFIG_HOME=$work/home-$name/.config "$@" >/dev/null 2>&1 &
    local pid=$! last=-1 quiet=0
    sleep 1
    while ((quiet < 10)); do
        sleep 0.1
        local now
        now=$(cpu_ticks $pid)
        if [[ $now == "$last" ]]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
    done
    printf '%-10s %-6s resident %6s MiB, peak %6s MiB\n' "$name" "$case" "$(status_mib $pid VmRSS)" \
        "$(status_mib $pid VmHWM)"
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
}

echo "Resident memory, empty and with ${megabytes} MB of GBK text open (the peers: the same text in UTF-8):"
results=$work/results.txt
(cd "$build/bin" && "$build/bench-bin/notepad_open_bench" "$file") 2>/dev/null | sed 's/^/notepad    /' | tee -a "$results"
for peer in featherpad mousepad; do
    if ! command -v $peer >/dev/null; then
        echo "$peer     absent: not measured"
        continue
    fi
    measure_peer $peer empty $peer | tee -a "$results"
    measure_peer $peer file $peer "$peer_file" | tee -a "$results"
done

# The goal: at most 1.1 times the lighter peer, empty and at the peak with
# the file open.
awk '
    /^notepad +empty/ { own["empty"] = $(NF - 1) }
    /^notepad +opened/ { own["file"] = $(NF - 1) }
    $1 != "notepad" && NF > 4 { peak = $(NF - 1); if (!($2 in light) || peak < light[$2]) light[$2] = peak }
    END {
        if (!("empty" in light)) { print "no peer installed: no ratio"; exit }
        printf "Over the lighter peer (goal: at most 1.1): empty %.2f, file open %.2f\n",
            own["empty"] / light["empty"], own["file"] / light["file"]
    }' "$results"
