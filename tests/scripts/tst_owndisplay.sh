#!/usr/bin/env bash
# The virtual X server a test runs on takes its own clients only: a client without the cookie is
# refused, and the cookie goes with the server. The command's exit code passes through.
set -uo pipefail
launcher="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# shellcheck disable=SC2016
"$launcher" bash -c '
    echo "$XAUTHORITY" >"$1/cookie"
    xdotool getmouselocation >/dev/null 2>&1 || exit 10
    XAUTHORITY=/dev/null xdotool getmouselocation >/dev/null 2>&1 && exit 11
    exit 7' own-display "$work"
status=$?
case $status in
    7) ;;
    10) fail "the command's own client could not connect" ;;
    11) fail "a client without the cookie connected" ;;
    *) fail "exit code $status, not the command's 7" ;;
esac

cookie="$(cat "$work/cookie" 2>/dev/null)"
[ -n "$cookie" ] || fail "no cookie file was named"
# The server and the shell that removes the cookie end just after the command.
for _ in $(seq 100); do
    [ -e "$cookie" ] || break
    sleep 0.1
done
[ -e "$cookie" ] && fail "the cookie file outlived the server: $cookie"

# A window manager named by the environment takes the server's screen, and ends with it.
# shellcheck disable=SC2016
LUMOGRAPH_WINDOW_MANAGER=openbox "$launcher" bash -c '
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && exit 7
        sleep 0.1
    done
    exit 12'
status=$?
case $status in
    7) ;;
    12) fail "openbox did not take the screen" ;;
    *) fail "exit code $status under openbox, not the command's 7" ;;
esac
LUMOGRAPH_WINDOW_MANAGER=twm "$launcher" true 2>/dev/null && fail "an unknown window manager was taken"

[ $failures -eq 0 ] && echo "PASS"
exit $((failures > 0))
