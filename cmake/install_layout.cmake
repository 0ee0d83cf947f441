# Where `cmake --install` (and so the Debian package) puts things: the runner
# in bin/; the host library and the modules, which are the package's own and
# of the machine's architecture, in a folder of their own in lib/ (the
# multiarch one where the system has it); and the data root in share/armsim/,
# where the installed runner looks for it, its Modules/ a link to the modules.
# Nothing installed names the build tree: the runner and the modules find the
# host library relative to their own place.
set(ARM_INSTALL_BIN bin)
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(ARM_INSTALL_LIB lib/${CMAKE_LIBRARY_ARCHITECTURE}/armsim)
else()
  set(ARM_INSTALL_LIB lib/armsim)
endif()
set(ARM_INSTALL_MODULES ${ARM_INSTALL_LIB}/Modules)
set(ARM_INSTALL_DATA_ROOT share/armsim)

# Installs `target` into `destination`, finding the host library from there.
function(arm_install target destination)
  file(RELATIVE_PATH to_lib /${destination} /${ARM_INSTALL_LIB})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  install(TARGETS ${target} DESTINATION ${destination})
endfunction()

# The data root's Modules/, a relative link, so that it holds in any prefix.
file(RELATIVE_PATH modules_from_root /${ARM_INSTALL_DATA_ROOT} /${ARM_INSTALL_MODULES})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install_links)
file(CREATE_LINK ${modules_from_root} ${CMAKE_BINARY_DIR}/install_links/Modules SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install_links/Modules DESTINATION ${ARM_INSTALL_DATA_ROOT})
