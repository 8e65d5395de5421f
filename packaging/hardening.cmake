# Hardening of the Linux binaries, the flags that Debian's own packages are
# built with (dpkg-buildflags with hardening=+all): position-independent
# executables, stack protector and clash protection, control-flow protection,
# fortified libc calls, and a read-only relocation table resolved at start
# (bind now). Included from the top-level CMakeLists before any target.
option(TVC_HARDEN "Build the Linux binaries with the hardening flags" ON)

if(TVC_HARDEN AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  # Fortification needs optimisation, and the sanitizers check the same
  # calls themselves. A compiler that fortifies by default (Ubuntu's) is
  # told the level once, without a redefinition warning.
  if(NOT TVC_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
