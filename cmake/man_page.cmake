# Writes armsim's manual page, gzipped as Debian keeps them, from what the
# runner itself says: help2man turns `armsim --help` and `--version` into the
# page, and each command's own --help follows as a section of its own.
#
#   cmake -DHELP2MAN=help2man -DGZIP=gzip -DARMSIM=build/bin/armsim -DBUILD_ROOT=build/root
#         -DINSTALLED_ROOT=/usr/share/armsim -DOUTPUT=armsim.1.gz -P man_page.cmake
#
# The runner is called by its name, as a user calls it, and the data root it
# finds in the build tree is written as the installed one.
get_filename_component(bin_dir ${ARMSIM} DIRECTORY)
set(ENV{PATH} "${bin_dir}:$ENV{PATH}")
get_filename_component(page ${OUTPUT} NAME_WLE)
get_filename_component(out_dir ${OUTPUT} DIRECTORY)
set(page ${out_dir}/${page})

# `text` as lines roff shows as they are: backslashes escaped, a leading dot
# or quote kept from being read as a request, minus signs as minus signs.
function(roff_verbatim variable text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND armsim --help OUTPUT_VARIABLE top_help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "armsim --help failed: ${status}")
endif()
string(REGEX MATCHALL "\n  [a-z]+  " commands "${top_help}")
set(sections "")
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  execute_process(COMMAND armsim ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "armsim ${command} --help failed: ${status}")
  endif()
  string(REPLACE "${BUILD_ROOT}" "${INSTALLED_ROOT}" help "${help}")
  roff_verbatim(help "${help}")
  string(APPEND sections ".SS \"armsim ${command}\"\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${page}.include "[COMMANDS]\n${sections}")

execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 "--name=run scenarios of the station arms on the host"
          --include=${page}.include --output=${page} armsim
  RESULT_VARIABLE status ERROR_VARIABLE errors)
file(REMOVE ${page}.include)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man could not write the manual page: ${errors}")
endif()
execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${page}")
endif()
