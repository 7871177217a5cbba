#!/usr/bin/env bash
# Checks a built package: lintian finds no error and no warning; then it is installed here and
# started as a throw-away normal user, through the probe preloaded into the installed program:
# the user saves the settings (under ~/.config) and a tool table (where the file dialog starts,
# the home folder here). A second start with --demo must show the simulated scales.
# Needs root (CI runs as root). A package that was not installed before is removed again.
# Usage: check_package.sh PACKAGE.deb PROBE.so
set -euo pipefail
deb=$(realpath "$1")
sonde_quelle=$(realpath "$2")

fehler() {
    echo "package-check: $*" >&2
    exit 1
}

# Only tags of severity error or warning fail; the rest is shown.
lintian_log=$(lintian --tag-display-limit 0 --display-level '>=info' "$deb" 2>&1 || true)
if [ -n "$lintian_log" ]; then
    echo "$lintian_log"
fi
if grep -qE '^[EW]: ' <<<"$lintian_log"; then
    fehler "lintian reports errors or warnings"
fi

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/velmaro-drehen ./usr/lib/velmaro-drehen/demo/libtrelvanix.so \
    ./usr/lib/velmaro-drehen/demo/selvane-sim ./usr/share/velmaro-drehen/handbuch.html \
    ./usr/share/applications/velmaro-drehen.desktop \
    ./usr/share/applications/velmaro-drehen-demo.desktop \
    ./usr/share/icons/hicolor/48x48/apps/velmaro-drehen.png \
    ./usr/share/man/man1/velmaro-drehen.1.gz ./usr/share/doc/velmaro-drehen/copyright; do
    grep -q " $f\$" <<<"$contents" || fehler "missing in the package: $f"
done
if grep -q ' \./opt' <<<"$contents"; then
    fehler "the package installs into /opt"
fi
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fehler "architecture $(dpkg-deb --field "$deb" Architecture) is not this machine's"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
was_installed=no
if dpkg-query -W -f='${Status}' velmaro-drehen 2>/dev/null | grep -q 'install ok installed'; then
    was_installed=yes
fi
"${sudo_cmd[@]}" dpkg -i "$deb" >/dev/null

benutzer="drehenpr$$"
arbeit=$(mktemp -d)
cleanup() {
    "${sudo_cmd[@]}" userdel -r "$benutzer" >/dev/null 2>&1 || true
    rm -rf "$arbeit"
    if [ "$was_installed" = no ]; then
        "${sudo_cmd[@]}" dpkg --purge velmaro-drehen >/dev/null
    fi
}
trap cleanup EXIT
"${sudo_cmd[@]}" useradd --create-home --shell /bin/sh "$benutzer"
heim=$(getent passwd "$benutzer" | cut -d: -f6)
chmod 0755 "$arbeit"
install -m 0644 "$sonde_quelle" "$arbeit/sonde.so"

# The installed program as the user starts it from the menu, with the probe as its hands.
# Arguments: the probe's result file, whether it only looks, then the program's arguments.
als_benutzer() {
    local ergebnis=$1 nur_ansehen=$2
    shift 2
    "${sudo_cmd[@]}" runuser -u "$benutzer" -- env -i HOME="$heim" USER="$benutzer" \
        PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LD_PRELOAD="$arbeit/sonde.so" \
        PAKETSONDE_ERGEBNIS="$heim/$ergebnis" PAKETSONDE_NUR_ANSEHEN="$nur_ansehen" \
        timeout 90 velmaro-drehen "$@" >"$arbeit/$ergebnis.log" 2>&1 || {
        cat "$arbeit/$ergebnis.log" >&2
        fehler "the installed program failed as user $benutzer"
    }
    "${sudo_cmd[@]}" cat "$heim/$ergebnis"
}

protokoll=$(als_benutzer normal.txt 0)
echo "$protokoll"
grep -qx 'fertig' <<<"$protokoll" || fehler "the user's session did not finish"
grep -q '^titel: .*Vorführung' <<<"$protokoll" && fehler "the plain start shows the demo"
grep -q 'kann nicht geschrieben werden' <<<"$protokoll" && fehler "saving failed"
ini="$heim/.config/velmaro-drehen/Velmaro_Drehen.ini"
"${sudo_cmd[@]}" test -f "$ini" || fehler "no settings in $ini"
[ "$("${sudo_cmd[@]}" stat -c %U "$ini")" = "$benutzer" ] || fehler "$ini is not the user's"
"${sudo_cmd[@]}" grep -q '^Anzeige=3' "$ini" || fehler "$ini lacks the display mode"
grep -qx "dateidialog: $heim" <<<"$protokoll" || fehler "the file dialog did not start at home"
[ "$("${sudo_cmd[@]}" stat -c %s "$heim/Probe.tol")" = 320 ] || fehler "no tool table saved"

# A second start knows the settings; --demo shows the simulated scales.
demo=$(als_benutzer demo.txt 1 --demo)
echo "$demo"
grep -q 'meldung: Die Datei Velmaro_Drehen.ini' <<<"$demo" && fehler "settings box after a save"
grep -q '^titel: .*– Vorführung$' <<<"$demo" || fehler "the demo does not say so"
grep -q '^status: .*verbunden!' <<<"$demo" || fehler "the demo shows no connected device"

echo "package ok: $(basename "$deb"), $(stat -c %s "$deb") bytes"
