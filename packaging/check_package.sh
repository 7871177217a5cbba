#!/usr/bin/env bash
# Checks a built package: its file list, then installs it on this machine and starts the
# installed program offscreen; it must still run after a second and end with 0 on SIGTERM.
# Needs root (CI runs as root). A package that was not installed before is removed again.
set -euo pipefail
deb=$(realpath "$1")

contents=$(dpkg-deb --contents "$deb")
for f in ./opt/velmaro-drehen/velmaro-drehen ./opt/velmaro-drehen/libtrelvanix.so \
    ./usr/bin/velmaro-drehen ./usr/share/applications/velmaro-drehen.desktop \
    ./usr/share/icons/hicolor/scalable/apps/velmaro-drehen.svg; do
    if ! grep -q " $f\( ->\|$\)" <<<"$contents"; then
        echo "missing in the package: $f" >&2
        exit 1
    fi
done
echo "Depends: $(dpkg-deb --field "$deb" Depends)"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
was_installed=no
if dpkg-query -W -f='${Status}' velmaro-drehen 2>/dev/null | grep -q 'install ok installed'; then
    was_installed=yes
fi
"${sudo_cmd[@]}" dpkg -i "$deb" >/dev/null

home=$(mktemp -d)
cleanup() {
    rm -rf "$home"
    if [ "$was_installed" = no ]; then
        "${sudo_cmd[@]}" dpkg --purge velmaro-drehen >/dev/null
    fi
}
trap cleanup EXIT

# From the link in the search path, as a user starts it.
HOME="$home" QT_QPA_PLATFORM=offscreen velmaro-drehen >"$home/log" 2>&1 &
pid=$!
sleep 1
if ! kill -0 "$pid" 2>/dev/null; then
    echo "the installed program ended on its own:" >&2
    cat "$home/log" >&2
    exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the installed program ended with $status on SIGTERM:" >&2
    cat "$home/log" >&2
    exit 1
fi
echo "package ok: $(basename "$deb"), $(stat -c %s "$deb") bytes"
