# The station-arm module: all its code in a static library that the tests
# link, and the module library the host loads from the data root.
add_library(tavrik_core STATIC tavrik.cpp rig.cpp joint_drive.cpp end_effector.cpp lee_system.cpp module.cpp)
target_sources(tavrik_core PRIVATE base_switching.cpp)
target_sources(tavrik_core PRIVATE keys.cpp input_boxes.cpp hud.cpp cameras.cpp)
target_link_libraries(tavrik_core PUBLIC tavrik_kinematics framework hostapi)
target_sources(tavrik_core PRIVATE arm_sets.cpp)
target_sources(tavrik_core PRIVATE joint_sequence.cpp)
target_sources(tavrik_core PRIVATE scenario_state.cpp)
target_sources(tavrik_core PRIVATE dialog_resources.cpp control_dialog.cpp)
set_target_properties(tavrik_core PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)

# Only the entry points are exported (the version script), so that nothing of
# the module's own or of the libraries it takes in can clash in the host.
set(module_exports ${PROJECT_SOURCE_DIR}/framework/module_exports.map)
add_library(TavrikD SHARED $<TARGET_OBJECTS:module_glue>)
target_link_libraries(TavrikD PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tavrik_core>" armhost)
target_link_options(TavrikD PRIVATE -Wl,--no-undefined -Wl,--version-script=${module_exports})
set_target_properties(TavrikD PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARM_DATA_ROOT}/Modules LINK_DEPENDS ${module_exports})
