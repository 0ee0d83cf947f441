# `cpack -G DEB` in the build folder packs what `cmake --install` installs,
# under /usr, as armsim_VERSION_ARCH.deb, with the files Debian's policy asks
# of a package (packaging/debian/): the copyright (our licence, LICENSE), the
# changelog and a manual page for armsim, written by help2man from its own
# --help so that it never drifts. The binaries are stripped, their debugging
# symbols split off into armsim-dbgsym_VERSION_ARCH.ddeb. Depends come from the
# libraries the binaries link (dpkg-shlibdeps, from dpkg-dev).
set(ARM_PACKAGE_PREFIX /usr)
set(ARM_PACKAGE_MAINTAINER "armsim maintainers <maintainers@armsim.example.org>"
    CACHE STRING "The Debian package's maintainer: name and address")
set(package_dir ${CMAKE_BINARY_DIR}/debian)
set(doc_dir share/doc/armsim)

# The changelog's latest entry is this version's.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^armsim \\(${ARM_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog begins '${latest}': it has no entry for version ${ARM_VERSION}.")
endif()

# The copyright file: LICENSE's notice and terms, in Debian's format.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(GET license_lines 2 copyright_line)
string(REGEX REPLACE "^Copyright \\(c\\) " "" ARM_COPYRIGHT "${copyright_line}")
list(SUBLIST license_lines 4 -1 terms)
set(ARM_LICENSE_TEXT "")
foreach(line IN LISTS terms)
  if(line STREQUAL "")
    string(APPEND ARM_LICENSE_TEXT " .\n")
  else()
    string(APPEND ARM_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
string(STRIP "${ARM_LICENSE_TEXT}" ARM_LICENSE_TEXT)
string(PREPEND ARM_LICENSE_TEXT " ")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${package_dir}/copyright @ONLY)
install(FILES ${package_dir}/copyright DESTINATION ${doc_dir})

# Debian's documentation is compressed the one way that gives the same bytes
# every time: gzip -9n.
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "armsim's manual page is written by help2man: apt-get install help2man "
                      "(scripts/install-deps.sh installs it).")
endif()
add_custom_command(
  OUTPUT ${package_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${package_dir}/changelog
  COMMAND ${GZIP} -9nf ${package_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${package_dir}/armsim.1.gz
  COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DGZIP=${GZIP} -DARMSIM=$<TARGET_FILE:armsim>
          -DBUILD_ROOT=${ARM_DATA_ROOT} -DINSTALLED_ROOT=${ARM_PACKAGE_PREFIX}/${ARM_INSTALL_DATA_ROOT}
          -DOUTPUT=${package_dir}/armsim.1.gz -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
  DEPENDS armsim ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
  COMMENT "Writing armsim's manual page"
  VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${package_dir}/changelog.gz ${package_dir}/armsim.1.gz)
install(FILES ${package_dir}/changelog.gz DESTINATION ${doc_dir})
install(FILES ${package_dir}/armsim.1.gz DESTINATION share/man/man1)

set(CPACK_PACKAGE_NAME armsim)
set(CPACK_PACKAGING_INSTALL_PREFIX ${ARM_PACKAGE_PREFIX})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ARM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "robotic arms for a space station, on a headless simulator host")
# CPack puts the summary before it, as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two vessel modules for a space-flight simulator, a seven-joint station arm
that grapples payloads and walks from fixture to fixture, and a six-joint
arm on a station module, with the host they run on without the simulator.
.
armsim runs a scenario with an operator's script of keys, dialog buttons and
typed answers, and writes the saved scenario, a log, reports and pictures of
the scene, the head-up display and the control dialog. armsim serve runs it in
real time for the operator console, a page in a web browser.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
include(CPack)
