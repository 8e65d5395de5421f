# tvc_find_freetype_and_zlib(): the targets ZLIB::ZLIB and Freetype::Freetype.
#
# Natively they are the system's packages (zlib1g-dev, libfreetype-dev). The
# static Qt for Windows carries its own copies, which the Windows build uses,
# as a second copy would clash with Qt's at link time: the same two target
# names are made of Qt6::ZlibPrivate and Qt6::FreetypePrivate (the headers in
# include/QtZlib and include/QtFreetype) with Qt6::BundledZLIB and
# Qt6::BundledFreetype (libQt6BundledZLIB.a, libQt6BundledFreetype.a). Qt's
# zlib is built with Z_PREFIX; its <zlib.h> maps the usual names to the
# prefixed functions, so code written against zlib builds unchanged.
macro(tvc_find_freetype_and_zlib)
  if(CMAKE_CROSSCOMPILING AND WIN32)
    find_package(Qt6 REQUIRED COMPONENTS Core FreetypePrivate ZlibPrivate BundledFreetype
                 BundledZLIB)
    # Qt's zlib.h includes qglobal.h, hence Qt6::Core.
    if(NOT TARGET ZLIB::ZLIB)
      add_library(ZLIB::ZLIB INTERFACE IMPORTED GLOBAL)
      target_link_libraries(ZLIB::ZLIB INTERFACE Qt6::ZlibPrivate Qt6::BundledZLIB Qt6::Core)
    endif()
    if(NOT TARGET Freetype::Freetype)
      add_library(Freetype::Freetype INTERFACE IMPORTED GLOBAL)
      target_link_libraries(Freetype::Freetype INTERFACE Qt6::FreetypePrivate
                            Qt6::BundledFreetype ZLIB::ZLIB)
    endif()
  else()
    find_package(ZLIB REQUIRED)
    find_package(Freetype REQUIRED)
  endif()
endmacro()
