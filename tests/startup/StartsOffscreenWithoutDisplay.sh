#!/usr/bin/env bash
# Starts the program with no display at all, on Qt's offscreen platform
# chosen by the option (-platform offscreen) or by the environment
# (QT_QPA_PLATFORM=offscreen), and expects the window to start rather than
# the refusal for want of a display. The record file gets its header once
# the application object exists and before the window shows, so the header
# is the sign that the start went past the display; then the program is
# ended.
set -euo pipefail
program=$1
chosenBy=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
record=$folder/record.csv

environment=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
arguments=(--record "$record")
case $chosenBy in
option) arguments=(-platform offscreen "${arguments[@]}") ;;
environment) environment+=(QT_QPA_PLATFORM=offscreen) ;;
*) echo "choose the platform by 'option' or 'environment', not '$chosenBy'" >&2; exit 1 ;;
esac

env "${environment[@]}" "$program" "${arguments[@]}" 2>"$folder/error" &
started=$!
for _ in $(seq 200); do
    if grep -q 'time,command,' "$record" 2>/dev/null; then
        kill "$started"
        wait "$started" || true
        echo "the window started offscreen without a display (platform chosen by the $chosenBy)"
        exit 0
    fi
    if ! kill -0 "$started" 2>/dev/null; then
        status=0
        wait "$started" || status=$?
        echo "the program ended with exit code $status before its window started:" >&2
        cat "$folder/error" >&2
        exit 1
    fi
    sleep 0.1
done
kill "$started"
echo "the program neither started its window nor ended within 20 s:" >&2
cat "$folder/error" >&2
exit 1
