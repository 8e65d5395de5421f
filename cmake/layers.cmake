# The layers test: every project header that a source file includes must
# belong to its own target or to a library that the target links (a header
# that two targets list, as the interface between a program and the module it
# opens, belongs to both), and a
# library links only libraries of its own or a lower layer of src/. So the
# link graph is the one statement of what each layer may know, and an include
# that crosses a layer upward fails the test suite.
#
# The layers of src/, lowest first; a folder not named here (tools, tests,
# bench, fuzz) is checked for its includes only.
set(TVC_LAYERS model formats widgets scroller ui cli)

# Every target defined in `dir` and its sub-folders.
function(tvc_collect_targets dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tvc_collect_targets(${sub} below)
    list(APPEND here ${below})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# The targets that `target` may use: its own links and, through them, their
# public ones; project targets and imported ones alike.
function(tvc_link_closure target out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(seen "")
  set(todo "")
  if(direct)
    set(todo ${direct})
  endif()
  while(todo)
    list(POP_FRONT todo dep)
    if(NOT TARGET ${dep} OR dep IN_LIST seen)
      continue()
    endif()
    get_target_property(aliased ${dep} ALIASED_TARGET)
    if(aliased)
      set(dep ${aliased})
    endif()
    list(APPEND seen ${dep})
    get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND todo ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes what the check needs into the build tree and adds the test.
function(tvc_add_layers_test)
  tvc_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(map "")
  set(checked "")
  set(roots "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(src_dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files "")
    foreach(s ${sources})
      get_filename_component(abs ${s} ABSOLUTE BASE_DIR ${src_dir})
      if(abs MATCHES "^${PROJECT_SOURCE_DIR}/" AND abs MATCHES "\\.(h|cpp)$")
        list(APPEND files ${abs})
      endif()
    endforeach()
    if(NOT files)
      continue()
    endif()
    tvc_link_closure(${t} closure)
    set(links ${t})
    set(qt "")
    foreach(dep ${closure})
      if(dep MATCHES "^Qt6::(.+)$")
        list(APPEND qt Qt${CMAKE_MATCH_1})
      elseif(dep MATCHES "^tvc")
        list(APPEND links ${dep})
      endif()
    endforeach()
    get_target_property(includes ${t} INCLUDE_DIRECTORIES)
    foreach(i ${includes})
      if(i MATCHES "^${PROJECT_SOURCE_DIR}/" AND NOT i MATCHES "^\\$<")
        list(APPEND roots ${i})
      endif()
    endforeach()
    get_target_property(direct ${t} LINK_LIBRARIES)
    set(direct_tvc "")
    foreach(dep ${direct})
      if(dep MATCHES "^tvc" AND TARGET ${dep})
        list(APPEND direct_tvc ${dep})
      endif()
    endforeach()
    string(APPEND map "set(TVC_${t}_FILES \"${files}\")\n"
                      "set(TVC_${t}_LINKS \"${links}\")\n"
                      "set(TVC_${t}_DIRECT \"${direct_tvc}\")\n"
                      "set(TVC_${t}_QT \"${qt}\")\n"
                      "set(TVC_${t}_DIR \"${src_dir}\")\n")
    list(APPEND checked ${t})
  endforeach()
  list(REMOVE_DUPLICATES roots)
  string(APPEND map "set(TVC_TARGETS \"${checked}\")\n"
                    "set(TVC_INCLUDE_ROOTS \"${roots}\")\n"
                    "set(TVC_LAYERS \"${TVC_LAYERS}\")\n"
                    "set(TVC_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\n")
  set(map_file ${PROJECT_BINARY_DIR}/layers_map.cmake)
  file(WRITE ${map_file} "${map}")
  add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DMAP=${map_file}
                               -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)

  # The check itself, on a small tree with an upward include, a Qt module the
  # model does not link and a link to a higher layer: all three are named.
  set(TVC_LAYERS_FIXTURE ${PROJECT_SOURCE_DIR}/tests/layers_fixture)
  set(fixture_map ${PROJECT_BINARY_DIR}/layers_fixture_map.cmake)
  configure_file(${TVC_LAYERS_FIXTURE}/layers_map.cmake.in ${fixture_map} @ONLY)
  add_test(NAME layers_check_finds_upward_includes
           COMMAND ${CMAKE_COMMAND} -DMAP=${fixture_map}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  set(f "${TVC_LAYERS_FIXTURE}/src/model/glyph_view.h")
  set_tests_properties(layers_check_finds_upward_includes PROPERTIES PASS_REGULAR_EXPRESSION
    "fake_model links fake_ui, a layer above it.*${f}: <QtWidgets/...>, but fake_model does not link Qt6::Widgets.*${f}: \"widgets/button.h\" is part of fake_widgets, which fake_model does not link")
endfunction()
