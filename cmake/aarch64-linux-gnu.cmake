# Cross build for 64-bit ARM (Debian arm64) on an amd64 Debian machine, with Debian's cross
# compiler (crossbuild-essential-arm64) and the arm64 libraries installed beside the machine's own
# (multiarch: qt6-base-dev:arm64 and so on). There is no separate system root: the arm64 headers
# and libraries live under /usr/include and /usr/lib/aarch64-linux-gnu. Qt's code generators
# (moc) are the machine's own. Programs built here run under qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# -L /: the emulator takes the arm64 loader and libraries from this machine's multiarch folders.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)

# Programs (compilers, moc, gzip) are the build machine's; libraries and headers the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
