#!/bin/bash
# rpl_playback_e2e.sh PROGRAM RPLWRITE: the RPL program, on a desktop (run it under with-desktop.sh), is given
# a written movie through its open-file dialog. First run: a screenshot during playback shows the movie full
# screen (left half and right half in their colours, edge to edge), and Escape ends it with status 0 long
# before its end. Second run: a short movie plays to its end by itself, in about its length, with status 0.
set -u
program=$1
rplwrite=$2
title="Open Korrindal 2,3 RPL File"
folder=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$folder"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A link keeps the program's folder, where the dialog opens, beside the movies.
ln -s "$(readlink -f "$program")" "$folder/flickwright-rpl23"

# The id of a visible window titled exactly $1, waiting up to $2 seconds; empty when none comes.
window_titled() {
    for _ in $(seq $(($2 * 5))); do
        # Windows come and go while xdotool walks the tree; a failed walk is just tried again.
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.2
    done
}

# Starts the program, chooses $1 in its dialog and waits for the full-screen display; sets pid.
start_playback() {
    (cd "$folder" && exec ./flickwright-rpl23) &
    pid=$!
    dialog=$(window_titled "$title" 30)
    [ -n "$dialog" ] || fail "no dialog titled '$title'"
    xdotool windowactivate --sync "$dialog" key --clearmodifiers ctrl+l
    sleep 0.5
    xdotool type --delay 20 "$1"
    xdotool key Return
    display=$(window_titled Flickwright 20)
    [ -n "$display" ] || fail "no full-screen display after choosing $1"
}

# Waits up to $1 seconds for the program to end; sets status.
wait_for_end() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program still runs after $1 s"
    wait "$pid"
    status=$?
    pid=""
}

# Checks screenshot pixels against colours, all in one pass: arguments are groups of "x y r g b".
expect_colours() {
    format=""
    points=("$@")
    for ((i = 0; i < ${#points[@]}; i += 5)); do
        x=${points[i]} y=${points[i + 1]}
        format+="%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)] "
    done
    read -r -a seen < <(convert "$folder/shot.png" -format "$format" info:)
    for ((i = 0, j = 0; i < ${#points[@]}; i += 5, j += 3)); do
        for c in 0 1 2; do
            difference=$((seen[j + c] - points[i + 2 + c]))
            [ "${difference#-}" -le 24 ] ||
                fail "pixel ${points[i]},${points[i + 1]} is (${seen[*]:j:3}), expected (${points[*]:i+2:3})"
        done
    done
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Run 1: twenty seconds of movie, Escape after the screenshot; sound goes to whatever device the machine has.
"$rplwrite" "$folder/long.rpl" --codec 124 --size 320x240 --frames 300 \
    --content split-lr:e02020,2040e0 --sound 22050:16:2:tone440 >/dev/null || fail "cannot write long.rpl"
start_playback "$folder/long.rpl"
started=$(milliseconds)
sleep 2
import -window root "$folder/shot.png" || fail "no screenshot"
read -r width height < <(identify -format "%w %h" "$folder/shot.png")
# The 640 x 480 display fills a 4:3 screen: the colours reach every edge.
expect_colours 4 4 224 32 32 \
    $((width / 4)) $((height / 2)) 224 32 32 \
    $((width / 2 - 8)) $((height - 4)) 224 32 32 \
    $((width / 2 + 8)) 4 32 64 224 \
    $((width * 3 / 4)) $((height / 2)) 32 64 224 \
    $((width - 4)) $((height - 4)) 32 64 224
escaped=$(milliseconds)
xdotool key Escape
wait_for_end 5
[ "$status" -eq 0 ] || fail "status $status after Escape"
[ $(($(milliseconds) - escaped)) -lt 3000 ] || fail "playback went on after Escape"
[ $(($(milliseconds) - started)) -lt 18000 ] || fail "Escape did not end playback before the movie's end"

# Run 2: two seconds of movie, played to the end, its sound through SDL's disk device (taken at the pace of
# real time, written nowhere), so that the sound clock paces it; closing that device takes it about 2 s.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
"$rplwrite" "$folder/short.rpl" --codec 130 --size 320x320 --frames 30 \
    --content solid:20c040 --sound 11025:8:1:tone300 >/dev/null || fail "cannot write short.rpl"
start_playback "$folder/short.rpl"
started=$(milliseconds)
wait_for_end 15
[ "$status" -eq 0 ] || fail "status $status at the movie's end"
elapsed=$(($(milliseconds) - started))
[ "$elapsed" -gt 1200 ] && [ "$elapsed" -lt 8000 ] || fail "a 2 s movie played in $elapsed ms"
echo "PASS: Escape ended the first movie after its screenshot; the second played to its end in $elapsed ms"
