# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the build scripts: sets build_flags to the cmake arguments that compile and
# link Velmora with the flags Debian builds its packages with (dpkg-buildflags): stack
# protector, _FORTIFY_SOURCE, format string checks, read-only relocations. CMake reads no
# CPPFLAGS, so the preprocessor's flags go with the compiler's. They are passed on every
# configure, not only the first, so that a build folder made before takes them too.
# (Set DEB_BUILD_MAINT_OPTIONS to change them, as for any Debian build.)
build_cppflags=$(dpkg-buildflags --get CPPFLAGS)
build_ldflags=$(dpkg-buildflags --get LDFLAGS)
build_flags=(
    "-DCMAKE_C_FLAGS=$(dpkg-buildflags --get CFLAGS) $build_cppflags"
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CXXFLAGS) $build_cppflags"
    "-DCMAKE_EXE_LINKER_FLAGS=$build_ldflags"
    "-DCMAKE_SHARED_LINKER_FLAGS=$build_ldflags"
    "-DCMAKE_MODULE_LINKER_FLAGS=$build_ldflags"
)
