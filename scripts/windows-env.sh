# Shared by scripts/test-windows and scripts/build-windows: where the Windows
# toolchain lives, the Debian packages of the cross build, and the Wine prefix
# that the Windows executables run in.

TVC_QT_MINGW=${TVC_QT_MINGW:-/opt/qt6-mingw}
TVC_TOOLCHAIN_ARCHIVE=${TVC_TOOLCHAIN_ARCHIVE:-../shared/toolchains/qt6-mingw-6.4.2-static.tar.xz}
TVC_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 nsis xvfb xdotool fonts-dejavu-core
                      fonts-symbola binutils-mingw-w64-x86-64 fonts-wine fonts-noto-color-emoji
                      imagemagick)
TVC_WINE=/usr/lib/wine/wine64

# Puts the static Qt for Windows in place from the shared toolchain archive.
# Returns non-zero when there is neither the unpacked Qt nor the archive.
tvc_unpack_qt_mingw() {
    [ -f "$TVC_QT_MINGW/lib/cmake/Qt6/qt.toolchain.cmake" ] && return 0
    [ -f "$TVC_TOOLCHAIN_ARCHIVE" ] || return 1
    echo "Qt for Windows: unpacking $TVC_TOOLCHAIN_ARCHIVE into /opt"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo tar -C /opt -xJf "$TVC_TOOLCHAIN_ARCHIVE"
}

# A Wine prefix of its own inside the build tree, never ~/.wine, that looks
# like a Windows desktop: Wine's own fonts and real TrueType fonts in
# C:\windows\Fonts (DejaVu, and Symbola for the pictographs, which Windows
# draws from Segoe UI Emoji), none of the host's. The host's Noto Color Emoji
# holds only bitmaps, which Qt's Windows font engine cannot load under Wine.
# Exports the environment to run in it.
tvc_wine_prefix() {
    local build=$1
    export WINEPREFIX="$PWD/$build/wineprefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export FONTCONFIG_FILE="$PWD/packaging/windows/fonts.conf"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Wine prefix: $WINEPREFIX"
        "$TVC_WINE" wineboot -i >/dev/null 2>&1
        "${TVC_WINE%64}server64" -w 2>/dev/null || true
    fi
    cp -u /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
}

# A second prefix, as a Wine user on a Linux desktop has it: the host's
# fonts through its own fontconfig, Noto Color Emoji among them, and Wine's
# own (fonts-wine). Exports the environment to run in it.
tvc_wine_host_prefix() {
    local build=$1
    export WINEPREFIX="$PWD/$build/wineprefix-host"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset FONTCONFIG_FILE
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Wine prefix with the host's fonts: $WINEPREFIX"
        "$TVC_WINE" wineboot -i >/dev/null 2>&1
        "${TVC_WINE%64}server64" -w 2>/dev/null || true
    fi
}

# An Xvfb of the given size on a display no one uses: its process in
# TVC_XVFB_PID, its display exported as DISPLAY.
tvc_new_xvfb() {
    local fd_file
    fd_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${1}x24" -nolisten tcp >"$fd_file" 2>/dev/null &
    TVC_XVFB_PID=$!
    for _ in $(seq 50); do
        [ -s "$fd_file" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$fd_file")"
    rm -f "$fd_file"
}

# The id of the editor's window once it maps, waited for while the editor
# (PID) runs, a minute at most; nothing when it never maps.
tvc_editor_window() {
    local pid=$1 wid=""
    for _ in $(seq 240); do
        wid=$(xdotool search --onlyvisible --name 'Videoton TVC' 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.25
    done
    echo "$wid"
}

# Starts the editor under Wine and checks that it maps its window and paints
# it (more than a few colours on it) and is still running two seconds later;
# then stops it. Returns non-zero otherwise.
tvc_check_editor_starts() {
    local exe=$1 pid wid="" colours=0
    "$TVC_WINE" "$exe" >/dev/null 2>&1 &
    pid=$!
    wid=$(tvc_editor_window "$pid")
    if [ -n "$wid" ]; then
        sleep 2
        colours=$(/usr/bin/import -window "$wid" png:- 2>/dev/null |
            /usr/bin/identify -format '%k' - 2>/dev/null || echo 0)
    fi
    local alive=0
    kill -0 "$pid" 2>/dev/null && alive=1
    kill "$pid" 2>/dev/null || true
    "${TVC_WINE%64}server64" -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -z "$wid" ] || [ "$alive" -ne 1 ] || [ "$colours" -lt 16 ]; then
        echo "$exe under Wine ($WINEPREFIX): window ${wid:-not mapped}, running $alive, $colours colours"
        return 1
    fi
    echo "$exe under Wine ($WINEPREFIX): window mapped and painted ($colours colours)"
}

# Starts the editor under Wine at a display scale of 150 % (LogPixels 144)
# on a 1920 x 1080 screen of its own and checks that its window lies whole
# on the screen; then stops both. The prefix, build/windows/wineprefix-150,
# has the host's fonts and is made once. Runs in a subshell: the caller's
# prefix and display stay as they were. Returns non-zero otherwise.
tvc_check_editor_fits() (
    local exe=$1 build=$2 pid wid="" geometry
    export WINEPREFIX="$PWD/$build/wineprefix-150"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    unset FONTCONFIG_FILE
    tvc_new_xvfb 1920x1080
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Wine prefix at 150 %: $WINEPREFIX"
        "$TVC_WINE" wineboot -i >/dev/null 2>&1
        for key in 'HKCU\Control Panel\Desktop' \
                   'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
            "$TVC_WINE" reg add "$key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
        done
        "${TVC_WINE%64}server64" -w 2>/dev/null || true
    fi
    "$TVC_WINE" "$exe" >/dev/null 2>&1 &
    pid=$!
    wid=$(tvc_editor_window "$pid")
    # The window fits itself again once it is shown and knows its frame.
    [ -n "$wid" ] && sleep 2 &&
        geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                               /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}')
    kill "$pid" 2>/dev/null || true
    "${TVC_WINE%64}server64" -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$TVC_XVFB_PID" 2>/dev/null || true
    local x y w h
    read -r x y w h <<<"${geometry:-}"
    if [ -z "${h:-}" ] || [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1920 ] ||
        [ $((y + h)) -gt 1080 ]; then
        echo "$exe under Wine at 150 % on 1920x1080: window ${geometry:-not mapped}, not inside the screen"
        return 1
    fi
    echo "$exe under Wine at 150 % on 1920x1080: window ${w}x${h} at $x,$y, inside the screen"
)

# Starts an X server of its own for the Wine windows (Wine needs one even for
# Qt's offscreen platform) and exports DISPLAY; stopped on exit.
tvc_start_xvfb() {
    tvc_new_xvfb 1600x1000
    trap 'kill "$TVC_XVFB_PID" 2>/dev/null || true; "${TVC_WINE%64}server64" -k 2>/dev/null || true' EXIT
}
