#!/usr/bin/env bash
# Makes the Debian package from a built tree (default: build/) and checks it: shows its
# control fields and contents, and fails when the programs, the demo's library, the
# desktop entry or the icon are missing, or when it depends on a -dev package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package")
deb=$(find "$build/package" -maxdepth 1 -name '*.deb' | head -n 1)
if [ -z "$deb" ]; then
    echo "check-package: cpack wrote no .deb into $build/package" >&2
    exit 1
fi

echo "=== $deb"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

failed=0
fail() {
    echo "check-package: $*" >&2
    failed=1
}

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/decorview ./usr/bin/zrl ./usr/bin/decorscene ./usr/libexec/decorview/decorview \
            ./usr/share/decorview/TolvarKitchen.zrl ./usr/share/applications/decorview.desktop \
            ./usr/share/icons/hicolor/scalable/apps/decorview.svg; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

depends=$(dpkg-deb -f "$deb" Depends)
for runtime in libqt6widgets6 libjpeg62-turbo libtomlplusplus3; do
    grep -qE "(^|, )$runtime( |,|$)" <<<"$depends" || fail "Depends lacks $runtime: $depends"
done
if grep -qE -- '-dev( |,|$)' <<<"$depends"; then
    fail "Depends names a -dev package: $depends"
fi

entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/decorview.desktop)
grep -qx 'Path=/usr/share/decorview' <<<"$entry" || fail "the desktop entry does not start in /usr/share/decorview"
grep -qx 'Exec=/usr/libexec/decorview/decorview' <<<"$entry" || fail "the desktop entry does not start /usr/libexec/decorview/decorview"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "Package: $deb holds the programs, the library, the desktop entry and the icon."
