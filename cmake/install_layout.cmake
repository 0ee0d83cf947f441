# Where `cmake --install` (and so the Debian package) puts things: the runner
# in bin/, the host library in lib/, and the data root, modules included, in
# share/armsim/, where the installed runner looks for it. Nothing installed
# names the build tree: the runner and the modules find the host library
# relative to their own place.
set(ARM_INSTALL_BIN bin)
set(ARM_INSTALL_LIB lib)
set(ARM_INSTALL_DATA_ROOT share/armsim)

# Installs `target` into `destination`, finding the host library from there.
function(arm_install target destination)
  file(RELATIVE_PATH to_lib /${destination} /${ARM_INSTALL_LIB})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  install(TARGETS ${target} DESTINATION ${destination})
endfunction()
