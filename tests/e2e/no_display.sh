#!/bin/bash
# no_display.sh PROGRAM: with no display to open, the program says so in one line on stderr and ends with status 0.
set -u
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>"$errors" </dev/null
status=$?
lines=$(wc -l <"$errors")
cat "$errors"
if [ "$status" -ne 0 ] || [ "$lines" -ne 1 ]; then
    echo "FAIL: status $status, $lines lines on stderr (expected status 0 and one line)" >&2
    exit 1
fi
