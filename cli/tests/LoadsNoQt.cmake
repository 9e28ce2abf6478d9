# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when PROGRAM, or any library the dynamic loader brings in for it, is a Qt library.
# libpng, which velmora-cli writes its PNG pictures with, must be among them: a listing that
# came out empty or unreadable does not pass for one without Qt.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd ${PROGRAM} failed: ${status}")
endif()
set(names)
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
foreach(line IN LISTS lines)
    # "	libpng16.so.16 => /lib/x86_64-linux-gnu/libpng16.so.16 (0x...)": the library's name.
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t].*" "" name "${line}")
    list(APPEND names "${name}")
endforeach()
if(NOT names MATCHES "libpng")
    message(FATAL_ERROR "ldd does not list libpng for ${PROGRAM}:\n${listing}")
endif()
string(TOLOWER "${names}" lowered)
if(lowered MATCHES "qt")
    message(FATAL_ERROR "${PROGRAM} loads Qt:\n${listing}")
endif()
