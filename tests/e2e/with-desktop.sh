#!/bin/bash
# with-desktop.sh COMMAND...: runs COMMAND on a private X display (Xvfb on a free display number, openbox as
# window manager) with DISPLAY set, tears the desktop down, and returns COMMAND's status.
set -u

workdir=$(mktemp -d)
xvfb_pid=""
openbox_pid=""

stop_desktop() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap stop_desktop EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number itself and writes it once the server accepts connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$workdir/display" ]; then
    echo "with-desktop: Xvfb did not start" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$workdir/display")"

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
openbox_pid=$!
# openbox is ready once it has announced itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    echo "with-desktop: openbox did not start" >&2
    cat "$workdir/openbox.log" >&2
    exit 1
fi

"$@"
