# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLIBRARY=... -DOUTPUT=... -DSIZE=... -DEXPORTS=a,b,... -DNM=... -P PadLibrary.cmake
# Writes LIBRARY to OUTPUT followed by zero bytes up to exactly SIZE bytes. Fails when the
# library is larger than SIZE or does not export exactly the names in EXPORTS.
file(SIZE "${LIBRARY}" library_size)
if(library_size GREATER SIZE)
    message(FATAL_ERROR "The decoder library ${LIBRARY} has ${library_size} bytes; "
                        "the carried payload holds only ${SIZE}")
endif()

execute_process(COMMAND "${NM}" -D --defined-only --format=posix "${LIBRARY}"
    OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "Cannot list the exports of ${LIBRARY}")
endif()
string(REGEX MATCHALL "(^|\n)[^ \n]+" exported "${symbols}")
list(TRANSFORM exported STRIP)
list(SORT exported)
string(REPLACE "," ";" expected "${EXPORTS}")
list(SORT expected)
if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "The decoder library ${LIBRARY} exports ${exported}; "
                        "expected exactly ${expected}")
endif()

file(COPY_FILE "${LIBRARY}" "${OUTPUT}")
execute_process(COMMAND truncate "--size=${SIZE}" "${OUTPUT}" RESULT_VARIABLE truncate_result)
if(NOT truncate_result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "Cannot pad ${OUTPUT} to ${SIZE} bytes")
endif()
