# Sourced by the window benchmarks: one Xvfb for every run of the script (-noreset: no server
# reset after each client, which would add its cost to both sides), a 1280 x 800 x 24 screen, and
# a work folder for the runs' settings and data so the user's are never touched. Sets $work and
# exports DISPLAY, XDG_CONFIG_HOME and XDG_DATA_HOME; both go away when the script exits.
work=$(mktemp -d)
fifo=$work/fifo && mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=:$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
