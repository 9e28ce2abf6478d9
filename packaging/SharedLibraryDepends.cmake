# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack between staging the installed files and packing them
# (CPACK_PRE_BUILD_SCRIPTS): completes the package's Depends with the libraries that the
# installed programs and the decoder library they carry link. One dpkg-shlibdeps over all
# of them names each library package once, at the highest version any of them needs. The
# carried library is unpacked and loaded only at run time, so it is scanned from the build.
set(carried_library "$<TARGET_FILE:mpeg2lib>")

# Every ELF file the package installs: the programs, and any library beside them.
file(GLOB_RECURSE staged_files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(scanned_files)
foreach(staged_file IN LISTS staged_files)
    if(NOT IS_SYMLINK "${staged_file}")
        file(READ "${staged_file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            list(APPEND scanned_files "${staged_file}")
        endif()
    endif()
endforeach()
if(NOT scanned_files)
    message(FATAL_ERROR "No program found in ${CPACK_TEMPORARY_DIRECTORY} to scan")
endif()
list(APPEND scanned_files "${carried_library}")

# dpkg-shlibdeps wants to run in a source package: an empty control file does.
set(scan_dir "${CMAKE_CURRENT_LIST_DIR}/shared-library-scan")
file(MAKE_DIRECTORY "${scan_dir}/debian")
file(TOUCH "${scan_dir}/debian/control")
# (It warns that the files lie outside a package folder, which is the point here.)
execute_process(COMMAND dpkg-shlibdeps -O ${scanned_files}
    WORKING_DIRECTORY "${scan_dir}"
    OUTPUT_VARIABLE scanned OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT scanned MATCHES "^shlibs:Depends=.")
    message(FATAL_ERROR "dpkg-shlibdeps cannot tell what ${scanned_files} need: ${warnings}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" shared_library_depends "${scanned}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${shared_library_depends}")
