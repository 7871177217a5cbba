#!/usr/bin/env bash
# Installs the Debian packages one job needs, and nothing more. Quick when they are there.
# Usage: setup.sh JOB...   with JOB one of
#   build          the program (make run)
#   test           the test suite and the sanitizer builds (make test, make sanitize)
#   fuzz           the libFuzzer targets (make fuzz-smoke)
#   package        the Debian package for this machine (make package)
#   package-check  checking and installing it (make package-check)
#   arm64          the Debian package for arm64, cross-built (make package-arm64)
#   test-arm64     the arm64 tests under emulation (make test-arm64)
# Without a job: build and test, the README's two commands.
set -euo pipefail

# libqt6svg6 draws the window icon of the portable form; qt6-tools-dev finds lupdate and lrelease
# (qt6-l10n-tools) for the English translation.
build=(cmake make g++ pkg-config ccache qt6-base-dev qt6-tools-dev qt6-l10n-tools
    qt6-translations-l10n libgl-dev libx11-dev libqt6svg6 fonts-liberation libusb-1.0-0)
test=("${build[@]}" xvfb libgtest-dev libgmock-dev libbenchmark-dev)
fuzz=("${build[@]}" clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev)
# CPack reads the libraries' dependencies with dpkg-shlibdeps and finds binaries with file.
package=("${build[@]}" dpkg-dev file)
# The package check: lintian, the AppStream validator, man to render the manual page.
package_check=("${test[@]}" "${package[@]}" lintian appstream man-db)
# The host's Qt brings moc and the other tools; the target's libraries come from Debian's arm64
# archive beside the amd64 ones (multiarch), so both versions must be the same release. The same
# holds for lrelease: qt6-tools-dev:arm64 brings the target's CMake files, which name the host's
# lrelease from qt6-l10n-tools.
arm64=(cmake make pkg-config ccache qt6-base-dev crossbuild-essential-arm64 dpkg-dev file
    lintian appstream man-db qt6-base-dev:arm64 libgl-dev:arm64 libx11-dev:arm64
    qt6-tools-dev:arm64 qt6-l10n-tools)
test_arm64=("${arm64[@]}" qemu-user-static libgtest-dev:arm64 libgmock-dev:arm64
    libbenchmark-dev:arm64 libqt6svg6:arm64 fonts-liberation qt6-translations-l10n)

jobs=("$@")
if [ ${#jobs[@]} -eq 0 ]; then
    jobs=(build test)
fi

packages=()
fremd=no
for job in "${jobs[@]}"; do
    case "$job" in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    package) packages+=("${package[@]}") ;;
    package-check) packages+=("${package_check[@]}") ;;
    arm64)
        packages+=("${arm64[@]}")
        fremd=yes
        ;;
    test-arm64)
        packages+=("${test_arm64[@]}")
        fremd=yes
        ;;
    *)
        echo "setup.sh: unknown job '$job' (build, test, fuzz, package, package-check, arm64," \
            "test-arm64)" >&2
        exit 2
        ;;
    esac
done

installiert() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    installiert "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    # A Debian installed with a root password has no sudo: say what root must run instead.
    if ! command -v sudo >/dev/null; then
        echo "setup.sh: missing packages: ${missing[*]}" >&2
        echo "setup.sh: no sudo here; install them as root, then run make again:" >&2
        echo "    su -c '$0 ${jobs[*]}'" >&2
        exit 1
    fi
    sudo_cmd=(sudo)
fi
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$fremd" = yes ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the architecture arm64 to dpkg"
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
echo "Installing: ${missing[*]}"
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
