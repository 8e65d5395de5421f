#!/usr/bin/env bash
# tvcfont.exe under Wine against the native tvcfont: for every input kind and
# every output format that `tvcfont convert --help` lists, the same bytes; the
# same preview; the same messages and exit codes for a failure. Names with
# accents and spaces travel through the Windows command line (UTF-16).
#
#   tvcfont_exe_matches_native.sh NATIVE_TVCFONT TVCFONT_EXE WINE FONTS_DIR DATA_DIR
set -euo pipefail
native=$1 exe=$2 wine=$3 fonts=$4 data=$5
work=$(mktemp -d)
# Wine serves \\SERVER\SHARE from the prefix's dosdevices/unc/SERVER/SHARE:
# a share of its own, a link to the work folder, stands for a network share.
unc_share="$work/tvc-share"
unc_link="${WINEPREFIX:-$HOME/.wine}/dosdevices/unc/tvc-test/$(basename "$work")"
trap 'rm -rf "$work"; rm -f "$unc_link"' EXIT
cd "$work"

# The output extensions: what the "ír:" (writes) part of each line of the
# help's format table names.
mapfile -t outputs < <("$native" convert --help |
    sed -n '/^Formátumok/,/^$/p' | grep -oE 'ír: (\.[a-z0-9.]+ ?)+' | grep -oE '\.[a-z0-9.]+')
[ ${#outputs[@]} -ge 5 ] || { echo "no output formats in the help"; exit 1; }

inputs=()
add_input() { cp "$1" "$2"; inputs+=("$2"); }
for f in "$fonts"/*.fnt; do add_input "$f" "$(basename "$f")"; done
add_input "$fonts/TVC_Original_hun.fnt" "Ékezetes betűk.fnt"
for f in "$fonts"/c64_fonts/*.pf "$fonts"/64c/*.64c "$data"/formats/* "$data"/fonts/*.pcf \
        "$data"/fonts/*.pcf.gz "$data"/fonts/*.bdf; do
    add_input "$f" "$(basename "$f")"
done
# Every written format is read back as well, where it can be read.
for ext in "${outputs[@]}"; do
    "$native" convert -q TVC_Original_hun.fnt "minta ő$ext" && inputs+=("minta ő$ext")
done

failures=0
compare_run() { # label, then the arguments of both runs
    local label=$1; shift
    local n_status=0 w_status=0
    "$native" "$@" >n.out 2>n.err || n_status=$?
    mv_outputs native
    "$wine" "$exe" "$@" >w.out 2>w.err || w_status=$?
    mv_outputs wine
    # Messages end their lines in CRLF on Windows, as its programs do.
    sed -i 's/\r$//' w.out w.err
    if [ "$n_status" != "$w_status" ] || ! cmp -s n.out w.out || ! cmp -s n.err w.err; then
        echo "DIFFERENT run: $label (exit $n_status / $w_status)"
        diff n.err w.err | head -5 || true
        failures=$((failures + 1))
    fi
}
# Each run writes "out.*"; keep each side's file apart.
mv_outputs() { for f in out.*; do [ -e "$f" ] && mv "$f" "$1.$f"; done; true; }

for input in "${inputs[@]}"; do
    for ext in "${outputs[@]}"; do
        rm -f native.out.* wine.out.*
        compare_run "$input -> $ext" convert "$input" "out$ext"
        if ! cmp -s "native.out$ext" "wine.out$ext"; then
            echo "DIFFERENT output: $input -> $ext"
            failures=$((failures + 1))
        fi
    done
done
rm -f native.out.* wine.out.*
compare_run "preview" preview "Ékezetes betűk.fnt" out.png --palette 3 --scroll-x 40 --text "^2Árvíztűrő ~o"
cmp -s native.out.png wine.out.png || { echo "DIFFERENT output: preview"; failures=$((failures + 1)); }
compare_run "missing input" convert "nincs ilyen.fnt" out.fnt
compare_run "unknown output" convert TVC_Original_hun.fnt out.xyz
compare_run "help" --help

# A path in the \\?\ form (Wine's Z: drive is the root) is read and written
# like any other.
long_form() { printf '\\\\?\\Z:%s' "${1//\//\\}"; }
"$native" convert -q TVC_Original_hun.fnt native.long.psf
if ! "$wine" "$exe" convert -q "$(long_form "$work/TVC_Original_hun.fnt")" \
        "$(long_form "$work/wine.long.psf")" || ! cmp -s native.long.psf wine.long.psf; then
    echo "DIFFERENT output: a \\?\ path"
    failures=$((failures + 1))
fi

# A network share, named in both forms, is read and written, and a file on
# it replaced, like any other path.
mkdir -p "$unc_share" "$(dirname "$unc_link")"
ln -sfn "$unc_share" "$unc_link"
unc='\\tvc-test\'"$(basename "$work")"
cp TVC_Original_hun.fnt "$unc_share/betűk.fnt"
for path in "$unc" '\\?\UNC\'"${unc:2}"; do
    for round in new replaced; do
        if ! "$wine" "$exe" convert -q "$path\\betűk.fnt" "$path\\ki.psf" ||
            ! cmp -s native.long.psf "$unc_share/ki.psf"; then
            echo "DIFFERENT output: $round file on a share as $path"
            failures=$((failures + 1))
        fi
    done
    rm -f "$unc_share/ki.psf"
done

echo "${#inputs[@]} inputs x ${#outputs[@]} formats (${outputs[*]}), preview, failures: $failures different"
[ "$failures" -eq 0 ]
