# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack while it packs (CPACK_PROJECT_CONFIG_FILE): adds to the package's
# dependencies those of the decoder library the programs carry. It is unpacked and loaded
# only at run time, so the scan of the installed programs cannot see what it links.
set(carried_library "$<TARGET_FILE:mpeg2lib>")
# dpkg-shlibdeps wants to run in a source package: an empty control file does.
set(scan_dir "${CMAKE_CURRENT_LIST_DIR}/carried-library-scan")
file(MAKE_DIRECTORY "${scan_dir}/debian")
file(TOUCH "${scan_dir}/debian/control")
# (It warns that the library lies outside a package folder, which is the point here.)
execute_process(COMMAND dpkg-shlibdeps -O "${carried_library}"
    WORKING_DIRECTORY "${scan_dir}"
    OUTPUT_VARIABLE scanned OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT scanned MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps cannot tell what ${carried_library} needs: ${warnings}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" carried_depends "${scanned}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${carried_depends}")
