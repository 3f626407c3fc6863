#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: its windows, pointer, input focus and clipboard
# belong to nobody else, so tests run side by side without reaching into each other's windows.
# Only clients holding the server's cookie may connect, as with xvfb-run. The server ends with
# the command. CTest starts every test through it.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 command [argument ...]" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/display"

# The cookie's file lives as long as the server: the command's own clients read it at every
# connection. Its record names no address and no display number, so it can be written before
# Xvfb has chosen its display and still matches it. 4d49...31 is "MIT-MAGIC-COOKIE-1".
cookies="$(mktemp -d)"
export XAUTHORITY="$cookies/Xauthority"
: >"$XAUTHORITY"
printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' \
    "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" | xauth -q -f "$XAUTHORITY" nmerge -

# Xvfb takes a free display itself and names it on the pipe once clients can connect, so parallel
# starts never race for a number. It runs under a small shell that removes the cookie when the
# server has ended; both are told to end when their parent goes: after the exec below that
# parent is the command. No reset when the last client leaves: a test that starts the program
# several times in a row finds the same server each time. No key repeat (-r): the test rig's keys
# are held far shorter than the repeat delay on the server's own clock, but a server held up on a
# busy machine fires the repeat before it gets to a release long due.
# shellcheck disable=SC2016
setpriv --pdeathsig TERM bash -c '
    cookies="$1"
    shift
    setpriv --pdeathsig TERM "$@" &
    server=$!
    exec 3>&-
    trap "kill $server 2>/dev/null" TERM
    wait "$server" || wait "$server" || true
    rm -rf "$cookies"' own-display "$cookies" \
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${LUMOGRAPH_DISPLAY_SCREEN:-1920x1080x24}" \
    -nolisten tcp -noreset -r 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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

# A window manager, as on a user's desktop, when LUMOGRAPH_WINDOW_MANAGER names one: "openbox",
# "xfwm4" with its compositor, or "kwin" (kwin-x11) compositing through OpenGL on the software
# renderer, each of the last two on a session bus of its own. It ends with the server, and its bus
# with it; the test waits until it has taken the screen (tests/support/windowmanager.h). Its home
# is a folder of its own, removed when it ends, and its output goes to a file there: a child
# holding the test's output open would keep CTest waiting.
# xfwm4's session bus address goes into LUMOGRAPH_WINDOW_MANAGER_BUS, a file that lives as long
# as the server: a test turns the compositor off and on through the manager's settings there.
case "${LUMOGRAPH_WINDOW_MANAGER:-}" in
    "") wm=() ;;
    openbox) wm=(openbox --sm-disable) ;;
    xfwm4)
        export LUMOGRAPH_WINDOW_MANAGER_BUS="$cookies/wm-bus"
        # shellcheck disable=SC2016
        wm=(dbus-run-session -- bash -c '
            printf "%s\n" "$DBUS_SESSION_BUS_ADDRESS" >"$0"
            exec xfwm4 --compositor=on --vblank=off --sm-client-disable' \
            "$LUMOGRAPH_WINDOW_MANAGER_BUS") ;;
    # Focus stealing prevention off: the tests activate another program as a task bar does. Its
    # configuration and runtime folders lie in its home; none of the test's Qt settings reach it.
    kwin)
        # shellcheck disable=SC2016
        wm=(env -u QT_SCALE_FACTOR -u QT_QPA_PLATFORM KWIN_COMPOSE=O2 LIBGL_ALWAYS_SOFTWARE=1
            bash -c '
            export XDG_CONFIG_HOME="$HOME/config" XDG_RUNTIME_DIR="$HOME/runtime"
            mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
            printf "[Windows]\nFocusStealingPreventionLevel=0\n" >"$XDG_CONFIG_HOME/kwinrc"
            exec dbus-run-session -- kwin_x11 --replace') ;;
    *)
        echo "own-display.sh: unknown window manager: $LUMOGRAPH_WINDOW_MANAGER" >&2
        exit 2 ;;
esac
if [ ${#wm[@]} -gt 0 ]; then
    # shellcheck disable=SC2016
    NO_AT_BRIDGE=1 bash -c '
        export HOME="$(mktemp -d)"
        "$@" >"$HOME/wm.log" 2>&1
        rm -rf "$HOME"' own-display "${wm[@]}" </dev/null >/dev/null 2>&1 &
fi
exec "$@"
