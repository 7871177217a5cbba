# Instrumented builds, each into its own build folder (the Makefile's asan, tsan and fuzz targets).
set(DREHEN_SANITIZE "" CACHE STRING "Instrument every target: address (with undefined) or thread")
set_property(CACHE DREHEN_SANITIZE PROPERTY STRINGS "" address thread)
option(DREHEN_FUZZ "Add the libFuzzer targets of tests/fuzz; needs clang" OFF)

if(DREHEN_FUZZ AND NOT DREHEN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "DREHEN_FUZZ brings its own sanitizers; leave DREHEN_SANITIZE empty")
endif()

if(DREHEN_SANITIZE STREQUAL "address")
    # Undefined behaviour stops the test like a memory error would.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(DREHEN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
elseif(NOT DREHEN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "DREHEN_SANITIZE must be empty, address or thread")
endif()

if(DREHEN_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "DREHEN_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Everything is instrumented for coverage; only the fuzz targets link the fuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
