# tvc_link_freetype_and_zlib(target): FreeType and zlib for `target`.
#
# Natively they are the system's packages (libfreetype-dev, zlib1g-dev). The
# static Qt for Windows carries its own copies, which the Windows build uses,
# as a second copy would clash with Qt's: Qt6::FreetypePrivate and
# Qt6::ZlibPrivate (the headers in include/QtFreetype and include/QtZlib, the
# libraries libQt6BundledFreetype.a and libQt6BundledZLIB.a). Qt's zlib is
# built with Z_PREFIX; its <zlib.h> maps the usual names to the prefixed
# functions, so code written against zlib builds unchanged.
function(tvc_link_freetype_and_zlib target)
  if(CMAKE_CROSSCOMPILING AND WIN32)
    # The *Private targets give the headers, the Bundled* ones the libraries;
    # Qt's zlib.h includes qglobal.h, hence Qt6::Core.
    find_package(Qt6 REQUIRED COMPONENTS Core FreetypePrivate ZlibPrivate BundledFreetype
                 BundledZLIB)
    target_link_libraries(${target} PRIVATE Qt6::FreetypePrivate Qt6::ZlibPrivate
                          Qt6::BundledFreetype Qt6::BundledZLIB Qt6::Core)
  else()
    find_package(Freetype REQUIRED)
    find_package(ZLIB REQUIRED)
    target_link_libraries(${target} PRIVATE Freetype::Freetype ZLIB::ZLIB)
  endif()
endfunction()
