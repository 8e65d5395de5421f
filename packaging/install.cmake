# Installing and the Debian package. Included at the end of the top-level
# CMakeLists, when every target exists.
#
# Layout under the prefix:
#   bin/tvc-font-editor, bin/tvcfont
#   lib/<arch>/tvc-font-editor/tvcfont/tvcfont_pictures.so (tvcfont's picture code, src/cli)
#   share/tvc-font-editor/fonts/...        (the editor's packaged-resources folder)
#   share/tvc-font-editor/app_icon.ico
#   share/applications/tvc-font-editor.desktop
#   share/mime/packages/tvc-font-editor.xml   (the type of .fnt files)
#   share/icons/hicolor/<n>x<n>/apps/tvc-font-editor.png
#   share/metainfo/<id>.metainfo.xml       (AppStream)
#   share/man/man1, share/man/hu/man1      (manual pages, gzipped)
#   share/doc/tvc-font-editor/copyright, changelog.Debian.gz
# The installed editor finds its resources as ../share/tvc-font-editor seen
# from its own folder, so the package is relocatable.

set(tvc_share_dir ${CMAKE_INSTALL_DATADIR}/${TVC_PROGRAM_NAME})

foreach(target IN ITEMS tvc-font-editor tvcfont)
  if(TARGET ${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${TVC_BUNDLE_BUILD_DIR}/fonts DESTINATION ${tvc_share_dir})
install(FILES ${TVC_BUNDLE_BUILD_DIR}/app_icon.ico DESTINATION ${tvc_share_dir})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tvc-font-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TVC_PROGRAM_NAME}.desktop)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tvc-font-editor.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${TVC_PROGRAM_NAME}.xml)
install(DIRECTORY ${TVC_XDG_ICON_BUILD_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

if(UNIX)
  include(${CMAKE_CURRENT_LIST_DIR}/linux_docs.cmake)
endif()

set(CPACK_PACKAGE_NAME ${TVC_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "TVC Font Editor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Videoton TVC 8x8 betűkészlet-szerkesztő")
set(CPACK_PACKAGE_DESCRIPTION
    "A Videoton TVC 128 karakteres, 8x8 képpontos betűkészletének grafikus\n\
szerkesztője és a tvcfont parancssori átalakító. Beolvassa a TVC .fnt, a\n\
PixelFontEdit .pf, a Commodore 64 .64c, a C forrásbeli és a PNG\n\
betűkészleteket, és saját betűkészleteket is hoz magával.")
set(CPACK_PACKAGE_CONTACT "TVC Font Editor <tvc-font-editor@users.noreply.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision: the package is built from the project's own sources,
# and packaging/debian/changelog names this version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The shared libraries (libqt6widgets6, libqt6gui6, libqt6core6, libc6,
# libstdc++6, ...) are found by dpkg-shlibdeps; the platform plugins that Qt
# loads at run time are no link dependency, so they are named here.
find_program(TVC_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TVC_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.2), libqt6gui6 (>= 6.2), libqt6core6 (>= 6.2), qt6-qpa-plugins, libfreetype6, zlib1g, libc6, libstdc++6")
endif()
# The pictographs on the editor's buttons are drawn in the colour emoji
# typeface; without it they show as empty boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, qt6-translations-l10n")
include(CPack)
