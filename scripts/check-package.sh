#!/usr/bin/env bash
# Makes the Debian package from a built tree (default: build/) and checks it: shows its
# control fields and contents, and fails when the programs, their manual pages and
# completions, the demo's library, the desktop entry, the icon, the metainfo, the copyright
# file or the changelog are missing, when it depends on a -dev package, when the metainfo
# does not validate, or when lintian reports any error or warning (its notes are shown, and
# pass). The package needs no lintian override; one would be installed from packaging/ as
# /usr/share/lintian/overrides/decorsuite, with a one-line reason beside each.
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
metainfo=./usr/share/metainfo/org.decorsuite.decorview.metainfo.xml
for path in ./usr/bin/decorview ./usr/bin/zrl ./usr/bin/decorrender ./usr/bin/decorscene \
            ./usr/libexec/decorview/decorview \
            ./usr/share/decorview/TolvarKitchen.zrl ./usr/share/applications/decorview.desktop \
            ./usr/share/icons/hicolor/scalable/apps/decorview.svg "$metainfo" \
            ./usr/share/doc/decorsuite/copyright ./usr/share/doc/decorsuite/changelog.gz \
            ./usr/share/bash-completion/completions/zrl \
            ./usr/share/bash-completion/completions/decorrender \
            ./usr/bin/decorstudio ./usr/share/applications/decorstudio.desktop \
            ./usr/share/icons/hicolor/scalable/apps/decorstudio.svg \
            ./usr/share/metainfo/org.decorsuite.decorstudio.metainfo.xml; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
# Every program on PATH has its manual page.
for program in $(grep -E '^\./usr/bin/.' <<<"$contents"); do
    page="./usr/share/man/man1/$(basename "$program").1.gz"
    grep -qxF "$page" <<<"$contents" || fail "$program has no manual page $page"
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

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for info in "$metainfo" ./usr/share/metainfo/org.decorsuite.decorstudio.metainfo.xml; do
    if [ -f "$unpacked/$info" ]; then
        appstreamcli validate --no-net "$unpacked/$info" || fail "$info does not validate"
    fi
done

echo "=== lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "Package: $deb holds the programs, their manual pages and completions, the library, the"
echo "desktop entry, icon and metainfo, the copyright file and changelog; lintian is content."
