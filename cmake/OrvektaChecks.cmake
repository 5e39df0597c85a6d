# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Build checks: warnings as errors, the AddressSanitizer and
# UndefinedBehaviorSanitizer build, and the instrumented build for fuzz/.
# Included before any target is defined, so the flags reach every target of
# this project and none of a project that adds it with add_subdirectory.
# Off unless asked for: a newer compiler or Qt brings new warnings, and a
# user's build must still give a program.  The project's checks turn it on.
option(ORVEKTA_WERROR "Treat compiler warnings in Orvekta's code as errors" OFF)
option(ORVEKTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVEKTA_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

if(orvekta_top_level)
    set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
endif()

if(ORVEKTA_WERROR AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Werror)
endif()

if(ORVEKTA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ORVEKTA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(ORVEKTA_SANITIZE OR ORVEKTA_FUZZ)
    set(orvekta_sanitizers
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${orvekta_sanitizers})
    add_link_options(${orvekta_sanitizers})
endif()
if(ORVEKTA_SANITIZE)
    add_library(orvekta_leak_suppressions OBJECT ${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.cpp)
    link_libraries(orvekta_leak_suppressions)
endif()
if(ORVEKTA_FUZZ)
    # Coverage for libFuzzer everywhere; only the fuzz targets link its main().
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
