#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: its windows, pointer, input focus and clipboard
# belong to nobody else, so tests run side by side without reaching into each other's windows.
# The server ends with the command. CTest starts every test through it.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 command [argument ...]" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/display"

# Xvfb takes a free display itself and names it on the pipe once clients can connect, so parallel
# starts never race for a number. It is told to end when its parent goes: after the exec below
# that parent is the command. No reset when the last client leaves: a test that starts the program
# several times in a row finds the same server each time.
setpriv --pdeathsig TERM \
    Xvfb -displayfd 3 -screen 0 "${LUMOGRAPH_DISPLAY_SCREEN:-1920x1080x24}" -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
number=""
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "own-display.sh: the virtual X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

rm -rf "$work"
trap - EXIT
export DISPLAY=":$number"
exec "$@"
