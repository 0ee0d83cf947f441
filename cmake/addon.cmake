# The add-on as the simulator's users receive it: the simulator's own folders,
# to be unpacked into the simulator's folder.
#
#   Modules/NAME.dll                the vessel modules (the Windows build's)
#   Config/Vessels/*.cfg            every vessel class of data/Config/Vessels
#   Meshes/*.msh                    every mesh the generator writes
#   Scenarios/Station Arms/*.scn    the example scenarios
#   Doc/StationArms.html            the operator's manual, from docs/manual.md
#
# arm_addon() defines the target `addon`, which assembles it afresh in
# ARM_ADDON_DIR whenever one of its files changes.
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)
get_filename_component(ARM_PROJECT_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(ARM_ADDON_DIR ${CMAKE_BINARY_DIR}/addon)
set(ARM_ADDON_SCENARIOS "Scenarios/Station Arms")
set(ARM_ADDON_MANUAL Doc/StationArms.html)

find_program(MARKDOWN markdown_py)
if(NOT MARKDOWN)
  message(FATAL_ERROR "The add-on's manual is written by Python-Markdown's markdown_py: install it "
                      "(Debian: apt-get install python3-markdown; elsewhere: pip install markdown), or name it "
                      "with -DMARKDOWN=.")
endif()

# The page of the manual at `output`.
function(arm_manual output)
  set(sources ${ARM_PROJECT_ROOT}/docs/manual.md ${ARM_PROJECT_ROOT}/docs/manual.html.in
              ${ARM_PROJECT_ROOT}/cmake/manual_html.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMARKDOWN=${MARKDOWN} -DINPUT=${ARM_PROJECT_ROOT}/docs/manual.md
            -DTEMPLATE=${ARM_PROJECT_ROOT}/docs/manual.html.in -DVERSION=${ARM_VERSION} -DOUTPUT=${output}
            -P ${ARM_PROJECT_ROOT}/cmake/manual_html.cmake
    DEPENDS ${sources}
    COMMENT "Writing the operator's manual"
    VERBATIM)
endfunction()

# arm_addon(MESHES_TARGET target MESHES file... [MODULES target...] [ZIP file])
# MESHES are the generated meshes, made by MESHES_TARGET; MODULES the module
# targets; ZIP, where given, receives the assembled folders packed.
function(arm_addon)
  cmake_parse_arguments(PARSE_ARGV 0 addon "" "MESHES_TARGET;ZIP" "MESHES;MODULES")
  file(GLOB configs CONFIGURE_DEPENDS ${ARM_PROJECT_ROOT}/data/Config/Vessels/*.cfg)
  file(GLOB scenarios CONFIGURE_DEPENDS ${ARM_PROJECT_ROOT}/data/Scenarios/*.scn)
  set(manual ${CMAKE_BINARY_DIR}/manual/StationArms.html)
  arm_manual(${manual})

  set(folders Config Meshes Scenarios Doc)
  set(copy_modules)
  if(addon_MODULES)
    list(APPEND folders Modules)
    set(module_files)
    foreach(module ${addon_MODULES})
      list(APPEND module_files $<TARGET_FILE:${module}>)
    endforeach()
    set(copy_modules COMMAND ${CMAKE_COMMAND} -E make_directory ${ARM_ADDON_DIR}/Modules
                     COMMAND ${CMAKE_COMMAND} -E copy ${module_files} ${ARM_ADDON_DIR}/Modules)
  endif()
  set(pack)
  if(addon_ZIP)
    set(pack COMMAND ${CMAKE_COMMAND} -E chdir ${ARM_ADDON_DIR} ${CMAKE_COMMAND} -E tar cf ${addon_ZIP} --format=zip
                     ${folders})
  endif()

  set(stamp ${CMAKE_BINARY_DIR}/addon.stamp)
  set(scenario_dir "${ARM_ADDON_DIR}/${ARM_ADDON_SCENARIOS}")
  add_custom_command(
    OUTPUT ${stamp} ${addon_ZIP}
    # Afresh, so that nothing of an earlier build stays in it.
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARM_ADDON_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARM_ADDON_DIR}/Config/Vessels ${ARM_ADDON_DIR}/Meshes ${scenario_dir}
            ${ARM_ADDON_DIR}/Doc
    COMMAND ${CMAKE_COMMAND} -E copy ${configs} ${ARM_ADDON_DIR}/Config/Vessels
    COMMAND ${CMAKE_COMMAND} -E copy ${addon_MESHES} ${ARM_ADDON_DIR}/Meshes
    COMMAND ${CMAKE_COMMAND} -E copy ${scenarios} ${scenario_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${manual} ${ARM_ADDON_DIR}/${ARM_ADDON_MANUAL}
    ${copy_modules}
    ${pack}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${configs} ${scenarios} ${addon_MESHES} ${manual} ${addon_MODULES}
    COMMENT "Assembling the add-on in ${ARM_ADDON_DIR}"
    VERBATIM)
  add_custom_target(addon ALL DEPENDS ${stamp})
  add_dependencies(addon ${addon_MESHES_TARGET})
endfunction()
