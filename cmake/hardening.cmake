# The hardening a Debian package is expected to carry: position-independent executables, stack
# protector, fortified calls (they need optimisation), read-only relocations bound at start.
# Every plain build carries it, not only the package's: the package's build then compiles what
# `make test` compiled already with the same flags, and ccache hands it over.
if(DREHEN_PAKET AND (NOT DREHEN_SANITIZE STREQUAL "" OR DREHEN_FUZZ))
    message(FATAL_ERROR "DREHEN_PAKET is the plain release build; leave out the sanitizers")
endif()
if(DREHEN_SANITIZE STREQUAL "" AND NOT DREHEN_FUZZ)
    # With CMAKE_POSITION_INDEPENDENT_CODE, executables then link with -pie.
    include(CheckPIESupported)
    check_pie_supported()
    add_compile_options(-fstack-protector-strong -fstack-clash-protection
                        -Wformat -Werror=format-security
                        -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
    add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,--as-needed)
endif()
