# What a Linux installation carries beside the programs: the AppStream
# metainfo, the manual pages and, in the documentation folder, the copyright
# file and the changelog that Debian's tools look for. Manual pages and the
# changelog are compressed as Debian wants them (gzip -9n: no name, no time).

set(tvc_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${TVC_PROGRAM_NAME})
set(tvc_docs_build_dir ${CMAKE_BINARY_DIR}/packaging)
set(TVC_APPSTREAM_ID io.github.tvc_font_editor.tvcfonteditor)
set(TVC_METAINFO_FILE ${CMAKE_CURRENT_LIST_DIR}/${TVC_APPSTREAM_ID}.metainfo.xml)

install(FILES ${TVC_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${tvc_doc_dir})

find_program(TVC_GZIP gzip REQUIRED)

# Compresses a source file into the build tree; the result is made by the
# default build.
function(tvc_gzip_file source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TVC_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

tvc_gzip_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog
              ${tvc_docs_build_dir}/changelog.Debian.gz)
tvc_gzip_file(${CMAKE_CURRENT_LIST_DIR}/man/tvc-font-editor.1
              ${tvc_docs_build_dir}/man1/tvc-font-editor.1.gz)
tvc_gzip_file(${CMAKE_CURRENT_LIST_DIR}/man/hu/tvc-font-editor.1
              ${tvc_docs_build_dir}/hu/man1/tvc-font-editor.1.gz)
set(tvc_doc_outputs
    ${tvc_docs_build_dir}/changelog.Debian.gz
    ${tvc_docs_build_dir}/man1/tvc-font-editor.1.gz
    ${tvc_docs_build_dir}/hu/man1/tvc-font-editor.1.gz)
file(MAKE_DIRECTORY ${tvc_docs_build_dir}/man1 ${tvc_docs_build_dir}/hu/man1)

# The manual page of tvcfont is made from its own --help at build time, so it
# lists whatever commands and formats the program has.
find_program(TVC_HELP2MAN help2man)
if(TARGET tvcfont AND TVC_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(tvcfont_man ${tvc_docs_build_dir}/man1/tvcfont.1)
  set(tvcfont_include ${tvc_docs_build_dir}/tvcfont.h2m)
  add_custom_command(OUTPUT ${tvcfont_man}.gz
    COMMAND ${CMAKE_COMMAND} -DTVCFONT=$<TARGET_FILE:tvcfont>
            -DFIXED=${CMAKE_CURRENT_LIST_DIR}/man/tvcfont.h2m -DOUTPUT=${tvcfont_include}
            -P ${CMAKE_CURRENT_LIST_DIR}/man/tvcfont_include.cmake
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
            ${TVC_HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --no-discard-stderr
            --include=${tvcfont_include} --output=${tvcfont_man} $<TARGET_FILE:tvcfont>
    COMMAND ${TVC_GZIP} -9 -n -f ${tvcfont_man}
    DEPENDS tvcfont ${CMAKE_CURRENT_LIST_DIR}/man/tvcfont.h2m
            ${CMAKE_CURRENT_LIST_DIR}/man/tvcfont_include.cmake VERBATIM)
  list(APPEND tvc_doc_outputs ${tvcfont_man}.gz)
  install(FILES ${tvcfont_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(TARGET tvcfont)
  message(STATUS "help2man not found: tvcfont gets no manual page")
endif()
add_custom_target(tvc_linux_docs ALL DEPENDS ${tvc_doc_outputs})

install(FILES ${tvc_docs_build_dir}/changelog.Debian.gz DESTINATION ${tvc_doc_dir})
install(FILES ${tvc_docs_build_dir}/man1/tvc-font-editor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tvc_docs_build_dir}/hu/man1/tvc-font-editor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/hu/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${TVC_PROGRAM_NAME})

# The metainfo must pass AppStream's own validator, warnings included.
if(TVC_BUILD_TESTS)
  find_program(TVC_APPSTREAMCLI appstreamcli)
  if(TVC_APPSTREAMCLI)
    add_test(NAME appstream_metainfo
             COMMAND ${TVC_APPSTREAMCLI} validate --no-net --strict --pedantic ${TVC_METAINFO_FILE})
  else()
    add_test(NAME appstream_metainfo
             COMMAND sh -c "echo 'appstreamcli not found (Debian package appstream)'; exit 1")
  endif()
endif()
