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
# tests link, and of the resource script `script` (the control dialog). Only
# the entry points are exported (the version script), so that nothing of the
# module's own or of the libraries it takes in can clash in the host.
function(arm_module core module script)
  arm_embed_resources(${core} ${script})
  set_target_properties(${core} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON)
  set(module_exports ${PROJECT_SOURCE_DIR}/framework/module_exports.map)
  add_library(${module} SHARED $<TARGET_OBJECTS:module_glue>)
  target_link_libraries(${module} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${core}>" armhost)
  target_link_options(${module} PRIVATE -Wl,--no-undefined -Wl,--version-script=${module_exports})
  set_target_properties(${module} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARM_DATA_ROOT}/Modules
                                             LINK_DEPENDS ${module_exports})
  arm_install(${module} ${ARM_INSTALL_MODULES})
endfunction()

# The resource script `script` and the files it names (the dialog's ids and
# bitmap), embedded into `core` by a source generated in the build tree for
# our host, which reads the script when it loads the module. On Windows the
# resource compiler builds the same script into the module.
function(arm_embed_resources core script)
  set(files ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${PROJECT_SOURCE_DIR}/framework/control_dialog_resource.h
            ${PROJECT_SOURCE_DIR}/framework/hazard_stripes.bmp)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${core}_resources.cpp)
  set(embed ${PROJECT_SOURCE_DIR}/host/embed_resources.cmake)
  string(REPLACE ";" "|" listed "${files}")
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DFILES=${listed} -DROOT=${PROJECT_SOURCE_DIR} -DOUTPUT=${source} -P ${embed}
    DEPENDS ${files} ${embed}
    COMMENT "Embedding the resources of ${script}"
    VERBATIM)
  target_sources(${core} PRIVATE ${source})
endfunction()
