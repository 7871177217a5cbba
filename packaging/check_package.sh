#!/usr/bin/env bash
# Checks a built package. For every architecture: lintian finds no error and no warning, the
# contents are the expected ones, every program and library is hardened, the manual page breaks
# no file name or word, and the AppStream tree validates. A package for this machine is then
# installed and started as a throw-away normal user, through the probe preloaded into the
# installed program: the user saves the settings (under ~/.config) and a tool table (where the
# file dialog starts, the home folder here), and the window shows the theme's icon. A second
# start with --demo must show the simulated scales.
# Installing needs root (CI runs as root). A package that was not installed before is removed again.
# Usage: check_package.sh PACKAGE.deb [PROBE.so]   (without the probe: no installation)
set -euo pipefail
deb=$(realpath "$1")
sonde_quelle=${2:+$(realpath "$2")}

fehler() {
    echo "package-check: $*" >&2
    exit 1
}

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# Only tags of severity error or warning fail; the rest is shown.
lintian_pruefen() {
    local log
    log=$(lintian --tag-display-limit 0 --display-level '>=info' "$deb" 2>&1 || true)
    if [ -n "$log" ]; then
        echo "$log"
    fi
    if grep -qE '^[EW]: ' <<<"$log"; then
        fehler "lintian reports errors or warnings"
    fi
}

# The same files for every architecture (directories aside).
inhalt_pruefen() {
    local erwartet ist
    erwartet=$(sort <<'EOF'
./usr/bin/velmaro-drehen
./usr/lib/velmaro-drehen/demo/libtrelvanix.so
./usr/libexec/velmaro-drehen/adapter-sim
./usr/libexec/velmaro-drehen/selvane-sim
./usr/share/applications/velmaro-drehen-demo.desktop
./usr/share/applications/velmaro-drehen.desktop
./usr/share/doc/velmaro-drehen/changelog.gz
./usr/share/doc/velmaro-drehen/copyright
./usr/share/icons/hicolor/128x128/apps/velmaro-drehen.png
./usr/share/icons/hicolor/16x16/apps/velmaro-drehen.png
./usr/share/icons/hicolor/22x22/apps/velmaro-drehen.png
./usr/share/icons/hicolor/24x24/apps/velmaro-drehen.png
./usr/share/icons/hicolor/256x256/apps/velmaro-drehen.png
./usr/share/icons/hicolor/32x32/apps/velmaro-drehen.png
./usr/share/icons/hicolor/48x48/apps/velmaro-drehen.png
./usr/share/icons/hicolor/64x64/apps/velmaro-drehen.png
./usr/share/icons/hicolor/scalable/apps/velmaro-drehen.svg
./usr/share/man/en/man1/velmaro-drehen.1.gz
./usr/share/man/man1/velmaro-drehen.1.gz
./usr/share/metainfo/de.velmaro.drehen.metainfo.xml
./usr/share/velmaro-drehen/handbuch.html
./usr/share/velmaro-drehen/handbuch_en.html
EOF
    )
    ist=$(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sort)
    if [ "$ist" != "$erwartet" ]; then
        diff <(echo "$erwartet") <(echo "$ist") >&2 || true
        fehler "the package's files differ from the expected ones (< expected, > found)"
    fi
}

# What the ELF header says of the machine, against the package's Architecture field.
architektur_pruefen() {
    local arch maschine
    arch=$(dpkg-deb --field "$deb" Architecture)
    maschine=$(readelf -h "$baum/usr/bin/velmaro-drehen" | sed -n 's/^ *Machine: *//p')
    case "$arch:$maschine" in
    amd64:*X86-64* | arm64:*AArch64*) ;;
    *) fehler "Architecture $arch, but the program is built for $maschine" ;;
    esac
}

# Position-independent, read-only relocations bound at start, and in the program the stack
# protector and fortified calls: as cmake/hardening.cmake builds it, on every architecture.
haertung_pruefen() {
    local datei name dyn
    for datei in usr/bin/velmaro-drehen usr/libexec/velmaro-drehen/selvane-sim \
        usr/libexec/velmaro-drehen/adapter-sim \
        usr/lib/velmaro-drehen/demo/libtrelvanix.so; do
        name=$(basename "$datei")
        dyn=$(readelf -d "$baum/$datei")
        readelf -h "$baum/$datei" | grep -q 'Type: *DYN' || fehler "$name is not position-independent"
        readelf -lW "$baum/$datei" | grep -q GNU_RELRO || fehler "$name has no RELRO"
        grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dyn" || fehler "$name is not bound at start (now)"
        if [ "$name" != libtrelvanix.so ]; then
            grep -qE 'FLAGS_1.*PIE' <<<"$dyn" || fehler "$name is no PIE executable"
        fi
    done
    local symbole
    symbole=$(readelf --dyn-syms -W "$baum/usr/bin/velmaro-drehen")
    grep -q '__stack_chk_fail' <<<"$symbole" || fehler "velmaro-drehen has no stack protector"
    grep -qE '__[a-z_]+_chk(@|$| )' <<<"$symbole" || fehler "velmaro-drehen calls no fortified function"
}

# No break inside a file name, an option or a word, at any width a terminal may have: a line ending
# in a hyphen that the next line continues in lower case is one (a real compound like
# "Pseudo-Terminal" goes on in upper case, and the dash of the NAME line stands after a blank), and
# so is a line ending in an option whose next line goes on with another option of the same command.
handbuchseite_pruefen() {
    local breite text seite
    for seite in man1 en/man1; do
    for breite in $(seq 30 160); do
        text=$(MANWIDTH=$breite LC_ALL=C.UTF-8 man -l "$baum/usr/share/man/$seite/velmaro-drehen.1.gz" 2>&1)
        if awk '/[^ ][-‐]$/ { h = NR } NR == h + 1 && h && /^ *[a-zäöüß.\/~]/ { exit 1 }
                / -[-a-zA-Z]+$/ { o = NR } NR == o + 1 && o && /^ *-/ { exit 1 }' <<<"$text"; then
            continue
        fi
        echo "$text" >&2
        fehler "the manual page ($seite) breaks a word or a name at width $breite"
    done
    done
}

appstream_pruefen() {
    local log
    if ! log=$(appstreamcli validate-tree --pedantic --no-net "$baum" 2>&1); then
        echo "$log" >&2
        fehler "appstreamcli validate-tree fails"
    fi
    echo "$log"
    if grep -qE '^ *[EWIP]: ' <<<"$log"; then
        fehler "appstreamcli validate-tree --pedantic reports issues"
    fi
}

lintian_pruefen
inhalt_pruefen
baum="$arbeit/baum"
dpkg-deb --extract "$deb" "$baum"
architektur_pruefen
haertung_pruefen
handbuchseite_pruefen
appstream_pruefen

if [ -z "$sonde_quelle" ]; then
    echo "package ok (not installed): $(basename "$deb"), $(stat -c %s "$deb") bytes"
    exit 0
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
# The theme's icon (the package's hicolor PNGs), in the main window and every other one.
grep -qx 'symbol: velmaro-drehen' <<<"$protokoll" || fehler "the window shows no theme icon"
grep -q '^ohne symbol: ' <<<"$protokoll" && fehler "a window has no icon"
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
