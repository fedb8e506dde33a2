#!/bin/bash
# with-desktop.sh [--screen WIDTHxHEIGHTxDEPTH] COMMAND...: runs COMMAND on a private desktop (Xvfb on a free
# display number, its screen 1024x768x24 unless told otherwise, openbox as window manager, a D-Bus session bus
# for GTK's settings and accessibility) with DISPLAY, DBUS_SESSION_BUS_ADDRESS and DESKTOP_SERVER_PID (Xvfb's)
# set, tears the desktop down, and returns COMMAND's status. Python programs run under it import the package this
# script sits in, `desktop`, that drives programs on it: it puts the package on the path (as tools/demo does for
# the demo's movies, which need no desktop).
set -u

screen=1024x768x24
if [ "${1:-}" = "--screen" ]; then
    screen=$2
    shift 2
fi

tools=$(cd "$(dirname "$0")/.." && pwd)
export PYTHONPATH="$tools${PYTHONPATH:+:$PYTHONPATH}"

workdir=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
bus_pid=""

stop_desktop() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    openbox_pid=""
    xvfb_pid=""
}
stop_bus() { [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null; }
trap 'stop_desktop; stop_bus; rm -rf "$workdir"' EXIT
trap 'exit 130' INT TERM

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

start_desktop() {
    rm -f "$workdir/display"
    # Xvfb picks a free display number itself and writes it once the server accepts connections.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$workdir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -s "$workdir/display" ] || return 1
    export DISPLAY=":$(head -n1 "$workdir/display")"
    export DESKTOP_SERVER_PID=$xvfb_pid

    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
    openbox_pid=$!
    for _ in $(seq 100); do
        window_manager_ready && return 0
        kill -0 "$openbox_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# A desktop that fails to come up (a display number taken in a race, a server killed) gets another try.
for attempt in 1 2 3; do
    start_desktop && break
    echo "with-desktop: attempt $attempt to start Xvfb and openbox failed" >&2
    cat "$workdir/xvfb.log" "$workdir/openbox.log" >&2 2>/dev/null
    stop_desktop
    [ "$attempt" -eq 3 ] && exit 1
done

# The bus and the services it starts (accessibility bus, settings store) keep their chatter to themselves.
dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$workdir/bus-address" 5>"$workdir/bus-pid" 2>/dev/null
bus_pid=$(cat "$workdir/bus-pid" 2>/dev/null)
if [ -z "$bus_pid" ]; then
    echo "with-desktop: the D-Bus session bus did not start" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$workdir/bus-address")

"$@"
