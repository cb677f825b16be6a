#!/usr/bin/env bash
# Writes the seed libraries of the fuzz_library target into this folder. Run it from the
# repository's top folder after a build (it uses build/bin/zrl), and commit what it writes:
#   fuzz/seeds/library/make-seeds.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
zrl="$top/build/bin/zrl"
testdata="$top/testdata"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 32-bit little-endian integer, and a length-prefixed text.
int32() {
    local v=$(( $1 & 0xFFFFFFFF ))
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))"
    printf "\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"
}
text() {
    int32 ${#1}
    printf '%s' "$1"
}
entry() {  # name type offset size
    text "$1"
    text "$2"
    int32 "$3"
    int32 "$4"
}
magic() { printf '\xB8\x40\x7A\x00'; }

# Pictures and texts of every decoded type, made by zrl itself.
printf 'one\r\ntwo\rthree\n\nfour\0after the end' > "$work/notes.txt"
printf 'program p;\nbegin\nend.\n' > "$work/code.pas"
printf 'GIF89a' > "$work/anim.gif"
"$zrl" create "$here/pictures.zrl" \
    "$testdata/bmp/good/pal1.bmp" "$testdata/bmp/good/pal4rle.bmp" \
    "oak:JPEG=$testdata/jpeg/testorig.jpg" "grey:jpg=$testdata/jpeg/testimggray.jpg" \
    "$work/notes.txt" "code:PAS=$work/code.pas" "$work/anim.gif"

# Broken pictures: each decoder's error path.
"$zrl" create "$here/broken-pictures.zrl" \
    "$testdata/bmp/bad/badrle4.bmp" "$testdata/bmp/bad/shortfile.bmp" \
    "$testdata/bmp/bad/reallybig.bmp" "cut:jpg=$work/anim.gif"

# Every shape of entry: empty texts, duplicates in other letter case, offsets and sizes of 0
# and -1, a resource past the end, high and control bytes, and the last size cut short.
{
    magic; int32 18
    printf '0123456789'
    int32 7
    entry "" "" 8 10
    entry "dup" "txt" 8 4
    entry "DUP" "TXT" 12 4
    entry "zero" "bmp" 0 10
    entry "unset" "jpg" -1 -1
    entry "far" "txt" 8 100000
    text $'\xe9t\xe9\t'; text 'Pas'; int32 8; printf '\x05\x00'
} > "$here/entries.zrl"

# Directories that cannot be read whole, and files that are no library.
{ magic; int32 8; int32 2; entry "a" "txt" 8 1; text "b"; int32 1000; printf 'tx'; } \
    > "$here/cut-directory.zrl"
{ magic; int32 8; int32 1; int32 -5; } > "$here/negative-length.zrl"
{ magic; int32 12; int32 0; int32 0; } > "$here/empty.zrl"
{ printf '\x00\x7A\x40\xB8'; int32 8; int32 0; } > "$here/other-byte-order.zrl"
{ magic; int32 4; int32 0; } > "$here/offset-in-header.zrl"
