#!/bin/sh
# The installed decorview command: run from the user's folder, it passes a library given by
# a relative path on unchanged, to be found from there, and names the installed demo
# library when given none. A stand-in for the program prints its folder and arguments.
# Arguments: the configured command, its path to the program and to the library's folder.
set -eu
command=$1 to_program=$2 to_data=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/prefix/bin" "$root/prefix/$(dirname "$(dirname "$to_program")")" "$root/home"
cp "$command" "$root/prefix/bin/decorview"
program="$root/prefix/bin/$to_program"
mkdir -p "$(dirname "$program")" "$root/prefix/bin/$to_data"
printf '#!/bin/sh\npwd\nfor a in "$@"; do echo "[$a]"; done\n' >"$program"
chmod +x "$program" "$root/prefix/bin/decorview"
library="$root/prefix/bin/$to_data/TolvarKitchen.zrl"

failures=0
expect() {  # expect "ARGUMENTS" "OUTPUT"
    got=$(cd "$root/home" && eval "\"$root/prefix/bin/decorview\" $1" | tr '\n' ' ')
    got=$(printf '%s' "$got" | sed "s|$library|LIBRARY|g")
    want="$(cd "$root/home" && pwd) $2"
    if [ "$got" != "$want" ]; then
        echo "decorview $1: got '$got', want '$want'"
        failures=$((failures + 1))
    fi
}
expect "mine.zrl" "[mine.zrl] "
expect "sub/mine.zrl --design c1-_-f2" "[sub/mine.zrl] [--design] [c1-_-f2] "
expect "" "[--] [LIBRARY] "
expect "--design c1-t2-f3" "[--design] [c1-t2-f3] [--] [LIBRARY] "
expect "--design=c1 -- -odd.zrl" "[--design=c1] [--] [-odd.zrl] "
expect "--" "[--] [LIBRARY] "
[ "$failures" -eq 0 ] && echo "decorview command: all cases pass"
exit "$failures"
