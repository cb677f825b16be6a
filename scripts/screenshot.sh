#!/usr/bin/env bash
# Photographs the kitchen demo with two finishes chosen: starts build-run/bin/decorview beside
# its library on a virtual X display (Xvfb), picks a cabinet finish and a floor finish
# with real mouse clicks on their thumbnails, saves the window as docs/decorview.png (or
# the file given) and closes the demo with its "Exit" button. Builds nothing: run
# scripts/run.sh or `cmake --build --preset run` first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-docs/decorview.png}")

for tool in xvfb-run xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run scripts/install-deps.sh" >&2
        exit 1
    fi
done
if [ ! -x build-run/bin/decorview ] || [ ! -f build-run/bin/TolvarKitchen.zrl ]; then
    echo "build-run/bin/decorview or build-run/bin/TolvarKitchen.zrl is missing: build first" >&2
    exit 1
fi

if [ -z "${DECORSUITE_SCREENSHOT_DISPLAY:-}" ]; then
    # Again, on a display of our own, so nothing on a real desktop is clicked.
    exec env DECORSUITE_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

cd build-run/bin
./decorview &
demo=$!
trap 'kill "$demo" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name "^Tolvar kitchens - interactive demo application - " | head -n 1)
sleep 1

# Positions in the window's client area: the pickers start 4 pixels into the lower strip
# at y 483 (page and list box frames), in cells of 66 x 55.
cell() {  # column row -> x y of the cell's centre
    echo $((4 + 66 * $1 + 33)) $((483 + 4 + 55 * $2 + 27))
}
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}

click $(cell 2 1)                    # Cabinet page: row 5, the fourth limestone-like finish
xdotool key --window "$window" ctrl+Tab ctrl+Tab    # on to the Floor page
sleep 0.5
click $(cell 4 0)                    # Floor page: row 8
xdotool mousemove --window "$window" 600 20  # keep the pointer off the picture's subject
sleep 1

mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "Saved $out"

click $((532 + 4 + 53)) $((483 + 131 + 12))  # "Exit"
wait "$demo" || true
trap - EXIT
cd "$root"
