# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the direction of every include between the project's folders: a folder includes
# only folders below it, and a library links (directly or through what it links) the
# library of every folder its code includes.
#   cmake -DSOURCE_DIR=<project> -DLINKS=<file of "target=links" lines> -P IncludeDirection.cmake
#
# The folders, lowest first. Folders of one rank include none of each other; the top rank
# (build-time programs, benchmarks, fuzzing harnesses, the package) may include anything,
# and nothing includes it.
cmake_minimum_required(VERSION 3.25)

set(folder_ranks
    common=0
    mpeg2lib=1 firmware=1 scratch=1
    originals=2
    payloads=3
    brandgui=4
    decoder=5
    logo=6
    flashcheck=7
    cli=8
    app=9
    generators=10 bench=10 fuzz=10 packaging=10)
set(top_rank 10)
# The library each engine folder builds its code into.
set(folder_libraries
    common=velmora_common mpeg2lib=mpeg2lib_api firmware=velmora_firmware
    scratch=velmora_scratch originals=velmora_originals payloads=velmora_payloads brandgui=velmora_brandgui decoder=velmora_decoder
    logo=velmora_logo flashcheck=velmora_flashcheck cli=velmora_cli_core)

foreach(entry IN LISTS folder_ranks)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 rank_of_${folder})
endforeach()
foreach(entry IN LISTS folder_libraries)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 folder)
    list(GET pair 1 library_of_${folder})
endforeach()

# Each target's direct links, then the closure of what it links.
file(STRINGS "${LINKS}" link_lines)
foreach(line IN LISTS link_lines)
    string(FIND "${line}" "=" split)
    string(SUBSTRING "${line}" 0 ${split} target)
    math(EXPR rest "${split} + 1")
    string(SUBSTRING "${line}" ${rest} -1 links)
    set(links_of_${target} "${links}")
endforeach()
function(link_closure target out)
    set(seen "${target}")
    set(queue "${target}")
    while(queue)
        list(POP_FRONT queue current)
        foreach(link IN LISTS links_of_${current})
            if(NOT link IN_LIST seen)
                list(APPEND seen "${link}")
                list(APPEND queue "${link}")
            endif()
        endforeach()
    endwhile()
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
    "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(NOT DEFINED rank_of_${folder})
        continue()  # build folders and the like
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]+" to "${included}")
        if(NOT DEFINED rank_of_${to} OR to STREQUAL folder)
            continue()
        endif()
        if(rank_of_${to} EQUAL top_rank OR
           (rank_of_${folder} LESS top_rank AND NOT rank_of_${to} LESS rank_of_${folder}))
            list(APPEND faults "${source} includes ${included}, which lies above or beside it")
            continue()
        endif()
        # Library code (not its tests) must link what it includes.
        if(source MATCHES "/tests/" OR NOT DEFINED library_of_${folder} OR
           NOT DEFINED library_of_${to})
            continue()
        endif()
        if(NOT DEFINED closure_of_${folder})
            link_closure(${library_of_${folder}} closure_of_${folder})
        endif()
        if(NOT library_of_${to} IN_LIST closure_of_${folder})
            list(APPEND faults
                "${source} includes ${included}, but ${library_of_${folder}} does not link "
                "${library_of_${to}}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the direction of the folders:\n  ${text}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files: every include runs downwards")
