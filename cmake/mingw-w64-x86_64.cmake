# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads,
# which Qt's std::thread and std::mutex need).  Qt for Windows is found
# through CMAKE_PREFIX_PATH, outside the mingw-w64 root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(orvekta_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${orvekta_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${orvekta_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${orvekta_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${orvekta_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# A zero link time in every PE header, so two builds give the same bytes.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
endforeach()
