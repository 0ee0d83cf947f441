# How each arm builds: its kinematics in a library of their own, compiled for
# speed, and its module.

# The arm's kinematics.cpp as the static library `target`.
function(arm_kinematics_library target)
  add_library(${target} STATIC kinematics.cpp)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC framework hostapi Eigen3::Eigen)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  arm_optimise_kinematics(kinematics.cpp)
endfunction()

# The module library `module`, which the host loads from the data root, made
# of the static library `core` that holds all the module's code and that the
# tests link. Only the entry points are exported (the version script), so
# that nothing of the module's own or of the libraries it takes in can clash
# in the host.
function(arm_module core module)
  set_target_properties(${core} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  set(module_exports ${PROJECT_SOURCE_DIR}/framework/module_exports.map)
  add_library(${module} SHARED $<TARGET_OBJECTS:module_glue>)
  target_link_libraries(${module} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${core}>" armhost)
  target_link_options(${module} PRIVATE -Wl,--no-undefined -Wl,--version-script=${module_exports})
  set_target_properties(${module} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARM_DATA_ROOT}/Modules
                                             LINK_DEPENDS ${module_exports})
endfunction()
