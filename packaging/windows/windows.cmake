# The Windows program: icon and version resources in both executables, the
# editor as a GUI program, and the program folder as one installs it:
#
#   tvc-font-editor.exe, tvcfont.exe, app_icon.ico, LICENSE.txt, OLVASSEL.txt
#   fonts/...
#
# The editor finds fonts/ and app_icon.ico beside itself. scripts/build-windows
# zips this folder and makes the installer (installer.nsi) from it.
# Included at the end of the top-level CMakeLists, when every target exists.

enable_language(RC)

# tvc_windows_resources(target file description [dependencies]): the icon,
# version and manifest resources of the executable `target`, named `file` on
# disk; `dependencies` are the manifest's <dependency> elements.
function(tvc_windows_resources target file description)
  set(TVC_RC_NAME ${target})
  set(TVC_RC_FILE ${file})
  set(TVC_RC_DESCRIPTION ${description})
  set(TVC_RC_ICON ${TVC_BUNDLE_BUILD_DIR}/app_icon.ico)
  set(TVC_MANIFEST_DEPENDENCIES "${ARGN}")
  set(TVC_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/windows/${target}.manifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/app.manifest.in ${TVC_RC_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/windows/${target}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The icon is made at build time by the font compiler.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
                              PROPERTIES OBJECT_DEPENDS "${TVC_RC_ICON};${TVC_RC_MANIFEST}")
  add_dependencies(${target} tvc_fonts)
endfunction()

# The editor's dialogs and message boxes in the look of Common Controls 6.
set(common_controls_6 [[  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
]])
tvc_windows_resources(tvc-font-editor tvc-font-editor.exe "Videoton TVC 8x8 Font Szerkesztő"
                      "${common_controls_6}")
tvc_windows_resources(tvcfont tvcfont.exe "tvcfont, a TVC betűkészletek átalakítója")
set_target_properties(tvc-font-editor PROPERTIES WIN32_EXECUTABLE ON)

install(DIRECTORY ${TVC_BUNDLE_BUILD_DIR}/fonts DESTINATION .)
install(FILES ${TVC_BUNDLE_BUILD_DIR}/app_icon.ico DESTINATION .)
# The text files in Windows line endings, the Hungarian one marked as UTF-8
# so that every Notepad shows its accents.
function(tvc_windows_text source target hungarian)
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  if(hungarian)
    string(CONFIGURE "${text}" text @ONLY)
    string(ASCII 239 187 191 bom)
    string(PREPEND text "${bom}")
  endif()
  file(WRITE ${target} "${text}")
endfunction()
set(text_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
tvc_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${text_dir}/LICENSE.txt OFF)
tvc_windows_text(${CMAKE_CURRENT_LIST_DIR}/OLVASSEL.txt ${text_dir}/OLVASSEL.txt ON)
install(FILES ${text_dir}/LICENSE.txt ${text_dir}/OLVASSEL.txt DESTINATION .)
