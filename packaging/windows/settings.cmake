# Windows build settings, read before any target exists.
#
# The executables link everything statically (Qt, libstdc++, winpthread), so
# that they run with nothing beside them but their fonts; and the program keeps
# its resources in its own folder, so executables install into the prefix root.

if(MINGW)
  add_link_options(-static)
endif()
# Forced: Qt's package has read GNUInstallDirs, and set "bin", before this.
set(CMAKE_INSTALL_BINDIR "." CACHE STRING "Executables: the root of the program folder" FORCE)

# Where the Windows tests run: the native tvcfont they are compared with, and
# Wine behind a wrapper that shows QtTest's report (scripts/test-windows).
set(TVC_HOST_TVCFONT "" CACHE FILEPATH "tvcfont built for the build machine")
set(TVC_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine, to run Windows executables here")
