#!/usr/bin/env bash
# Runs Orca against the built program on a private X server and prints what
# Orca would have said during a fixed keyboard scenario: type a filter, tick
# Monospace, tick a font, copy its name, open the detail window, open the
# font facts and insert U+3042 by its code. Speech goes to speech-dispatcher's
# dummy module; the words come from Orca's debug log. Not run by CTest.
#
#   scripts/orca-transcript.sh [--lang ja_JP.UTF-8] [--display :69]
#                              [--fonts fixtures|system] [--keep DIR]
#                              [--program PATH]
#
# --fonts fixtures (the default) uses the tests' fixture fonts, system the
# machine's; ORCA_KEY_ECHO=1 keeps Orca's echo of each key in the transcript,
# ORCA_STEP_WAIT sets the pause after each key (seconds).
#
# Needs: orca speech-dispatcher at-spi2-core xdotool xvfb openbox dbus.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${GLYPHMERE_BUILD:-$top/build}
lang=en_US.UTF-8
display=:69
fonts=fixtures
keep=
inner=
program=

while [ $# -gt 0 ]; do
    case $1 in
    --lang) lang=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --fonts) fonts=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --inner) inner=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

# Pauses between keys, long enough for Orca to have spoken.
step_wait=${ORCA_STEP_WAIT:-2}

# ---- inside the private D-Bus session --------------------------------------
if [ -n "$inner" ]; then
    work=$inner
    export DISPLAY=$display
    export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    export XDG_RUNTIME_DIR=$work/run
    export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge
    mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" \
        "$XDG_CACHE_HOME" "$work/orca"
    chmod 700 "$XDG_RUNTIME_DIR"

    # speech-dispatcher speaks through its dummy module only.
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
LogLevel 3
LogDir "$work"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
EOF

    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
    sleep 1
    # Qt and Orca look for this flag on the session bus.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:IsEnabled variant:boolean:true >/dev/null 2>&1 || true
    openbox >"$work/openbox.log" 2>&1 &
    sleep 1

    # The program, in the scenario's language, with its own fonts only.
    if [ "$fonts" = fixtures ]; then
        export FONTCONFIG_FILE=$build/tests/fixtures/fonts.conf
    fi
    LANG=$lang LANGUAGE= LC_ALL= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        "${program:-$build/glyphmere}" >"$work/glyphmere.log" 2>&1 &
    app=$!
    # Orca in the same language: its role and state words follow it.
    LANG=$lang LANGUAGE= LC_ALL= orca --replace -u "$work/orca" \
        --debug-file "$work/orca-debug.log" >"$work/orca.log" 2>&1 &
    orca=$!
    for _ in $(seq 60); do
        grep -q 'glyphmere' "$work/orca-debug.log" 2>/dev/null && break
        sleep 0.5
    done
    sleep 3
    xdotool search --sync --onlyvisible --class glyphmere windowactivate --sync >/dev/null 2>&1 \
        || true
    sleep "$step_wait"

    marks=$work/marks
    : >"$marks"
    mark() { echo "$(wc -l <"$work/orca-debug.log") $*" >>"$marks"; }
    keys() { xdotool key --clearmodifiers --delay 150 "$@"; sleep "$step_wait"; }
    typed() { xdotool type --delay 200 "$1"; sleep "$step_wait"; }

    mark "Ctrl+F, type the filter \"mono\""
    keys ctrl+f
    typed mono
    mark "Shift+Tab twice to Monospace, Space ticks it"
    keys shift+Tab shift+Tab
    keys space
    mark "Tab to the font list (past Japanese, the filter, its clear button, Covers the sample, the language), Space ticks its font"
    keys Tab Tab Tab Tab Tab Tab
    keys space
    mark "Tab to the favorites (past Open font files, the sample, the colours, the style, weight, width and italic, the size, Features, what the size sets and the metric lines), Down to the ticked font, Ctrl+C copies its name"
    keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
    keys Down
    keys ctrl+c
    mark "The menu key opens the favorites' menu, Down to its item, Escape closes it"
    keys Menu
    keys Down
    keys Escape
    mark "Enter opens the detail window"
    keys Return
    sleep "$step_wait"
    mark "Tab to the \"Font facts\" toggle (past the code field, Insert, Close, the named style), Space opens the facts"
    keys Tab Tab Tab Tab Tab
    keys space
    mark "Shift+Tab back to the code field, type 3042, Enter inserts it"
    keys shift+Tab shift+Tab shift+Tab shift+Tab
    typed 3042
    keys Return
    mark "end"
    sleep 1

    kill "$orca" 2>/dev/null || true
    kill "$app" 2>/dev/null || true
    wait "$orca" "$app" 2>/dev/null || true
    exit 0
fi

# ---- outside: X server, session bus, transcript -----------------------------
program=${program:-$build/glyphmere}
[ -x "$program" ] || { echo "no $program; build first" >&2; exit 1; }
for tool in orca xdotool Xvfb openbox dbus-run-session speech-dispatcher; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
work=${keep:-$(mktemp -d)}
mkdir -p "$work"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; [ -n "$keep" ] || rm -rf "$work"' EXIT
sleep 1

dbus-run-session -- "$0" --inner "$work" --display "$display" --lang "$lang" --fonts "$fonts" \
    --program "$program"

# Each step's spoken lines, as Orca's debug log has them.
python3 - "$work/orca-debug.log" "$work/marks" "${ORCA_KEY_ECHO:-0}" <<'EOF'
import re, sys
keys = sys.argv[3] == "1"
log = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()
marks = [l.split(" ", 1) for l in open(sys.argv[2], encoding="utf-8").read().splitlines()]
# Orca writes "'text'{voice}" for speech and "'key ' {voice}" for key echo.
spoken = re.compile(r"SPEECH OUTPUT: '(.*?)'( ?)\{.*\}\s*$")
# The last step runs to the log's end: Orca may speak after the scenario's
# last mark. Its own farewell is left out.
marks = [m for m in marks if m[1] != "end"]
for (start, title), nxt in zip(marks, marks[1:] + [[str(len(log)), ""]]):
    print("## " + title)
    for line in log[int(start):int(nxt[0])]:
        m = spoken.search(line)
        if not m or not m.group(1).strip() or m.group(1).strip() == "Screen reader off.":
            continue
        if keys or not m.group(2):
            print(("  [key] " if m.group(2) else "  ") + m.group(1).strip())
EOF
