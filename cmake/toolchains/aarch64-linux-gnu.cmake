# Cross build for 64-bit ARM Linux with Debian's cross compiler (crossbuild-essential-arm64)
# against the arm64 multiarch copies of the libraries (libsdl2-dev:arm64 and the rest, installed
# under /usr/lib/aarch64-linux-gnu beside the host's). Programs built here run on this machine
# under qemu-aarch64, which CTest and gtest_discover_tests use as the emulator.
#
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
#
# scripts/test-arm64 installs what this needs, builds and runs the suite under emulation.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LANECLASH_TARGET_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${LANECLASH_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LANECLASH_TARGET_TRIPLE}-g++)
# The compiler's own sysroot holds the target's C library; the multiarch folders hold the rest.
set(CMAKE_LIBRARY_ARCHITECTURE ${LANECLASH_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${LANECLASH_TARGET_TRIPLE})
# Build tools (pkg-config, ninja) come from the host; headers, libraries and CMake packages from
# the target folders first, then the shared multiarch tree (headers in /usr/include are shared by
# both architectures, libraries are not: they are found under lib/aarch64-linux-gnu).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must read the arm64 .pc files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${LANECLASH_TARGET_TRIPLE}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# qemu-aarch64 runs the programs with this machine's root as the target's: the multiarch libc6:arm64
# provides /lib/ld-linux-aarch64.so.1 and the arm64 libraries sit in /usr/lib/aarch64-linux-gnu.
# Not -L /usr/aarch64-linux-gnu: that folder holds the cross compiler's own (older) C library but
# none of the other libraries, so the loader would come from there and libc.so.6 from multiarch,
# and the two builds of glibc together hang the first thread a program starts.
find_program(LANECLASH_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(LANECLASH_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LANECLASH_QEMU_AARCH64} -L /)
endif()
