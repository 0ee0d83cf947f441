# The module-arm module: all its code in a static library that the tests
# link, and the module library the host loads from the data root.
add_library(ostrel_core STATIC ostrel.cpp rig.cpp joint_drive.cpp end_effector.cpp camera.cpp lee_system.cpp
                               arm_sets.cpp joint_sequence.cpp scenario_state.cpp keys.cpp input_boxes.cpp hud.cpp
                               control_dialog.cpp dialog_resources.cpp module.cpp)
target_link_libraries(ostrel_core PUBLIC ostrel_kinematics framework hostapi)
set_target_properties(ostrel_core PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)

# Only the entry points are exported (the version script), so that nothing of
# the module's own or of the libraries it takes in can clash in the host.
set(module_exports ${PROJECT_SOURCE_DIR}/framework/module_exports.map)
add_library(Ostrel SHARED $<TARGET_OBJECTS:module_glue>)
target_link_libraries(Ostrel PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,ostrel_core>" armhost)
target_link_options(Ostrel PRIVATE -Wl,--no-undefined -Wl,--version-script=${module_exports})
set_target_properties(Ostrel PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARM_DATA_ROOT}/Modules LINK_DEPENDS ${module_exports})
