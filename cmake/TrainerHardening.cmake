# Every target is hardened as Debian hardens its own packages (dpkg-buildflags with
# hardening=+all): position-independent executables, stack protector for functions with arrays
# or addresses taken, checked string and memory functions, probed stack growth, Intel's
# control-flow protection, and relocations read-only and resolved at start.
#
# _FORTIFY_SOURCE needs the optimiser (glibc warns, and warnings are errors, at -O0), so a Debug
# build goes without it; so does a sanitizer build, whose own checks the fortified functions would
# bypass. The sanitizer and fuzzer builds keep the rest.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
  add_compile_options(-fcf-protection)
  # Every object of ours carries the control-flow protection mark, but Debian 12's C start files
  # (crt1.o, crti.o) carry none, and the linker marks a program only when all its objects are
  # marked; so the mark is asked for outright.
  add_link_options(LINKER:-z,ibt LINKER:-z,shstk)
endif()
if(NOT TRAINER_SANITIZE)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The build's folders leave no trace in the objects (debug information, __FILE__), so the same
# sources give the same programs wherever they are built. Of two maps that match, the later wins,
# so a build folder inside the sources is mapped as the build folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
