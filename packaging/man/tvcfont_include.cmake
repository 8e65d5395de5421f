# Writes the help2man include file of tvcfont's manual page: the fixed parts
# (packaging/man/tvcfont.h2m) and a section with the own help of every
# command that `tvcfont --help` lists, so that the page shows each command's
# inputs, outputs and options as the program of this build has them.
#   cmake -DTVCFONT=<program> -DFIXED=<tvcfont.h2m> -DOUTPUT=<file> -P tvcfont_include.cmake

set(ENV{LC_ALL} C.UTF-8)
set(ENV{QT_QPA_PLATFORM} offscreen)

function(run_help out)
  execute_process(COMMAND ${TVCFONT} ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tvcfont ${ARGN} --help failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The commands are the indented first words of the lines between the
# heading that ends in "Parancsok:" and the next empty line.
run_help(main_help)
string(REPLACE "\n" ";" lines "${main_help}")
set(commands)
set(in_commands FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^Parancsok:")
    set(in_commands TRUE)
  elseif(in_commands AND line STREQUAL "")
    break()
  elseif(in_commands AND line MATCHES "^  ([a-z][a-z0-9-]*) ")
    list(APPEND commands ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "no commands found in tvcfont --help")
endif()

file(READ ${FIXED} text)
string(APPEND text "\n[PARANCSOK]\n")
foreach(command IN LISTS commands)
  run_help(command_help ${command})
  # Shown as it is printed: backslashes escaped, no line read as a request.
  string(REPLACE "\\" "\\e" command_help "${command_help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" command_help "${command_help}")
  string(APPEND text ".SS \"tvcfont ${command}\"\n.nf\n${command_help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
