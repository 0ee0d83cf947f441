# The mesh generator as both builds make and run it: the Linux build into its
# data root, the Windows build (windows/) into the add-on. It is portable C++
# that needs only the simulator interface's vector types (OrbiterAPI.h) and
# the arms' geometry headers (tavrik/, ostrel/).
set(MESHGEN_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MESHGEN_LIBRARY_SOURCES
  ${MESHGEN_DIR}/mesh.cpp
  ${MESHGEN_DIR}/materials.cpp
  ${MESHGEN_DIR}/primitives.cpp
  ${MESHGEN_DIR}/mesh_writer.cpp
  ${MESHGEN_DIR}/lee_model.cpp
  ${MESHGEN_DIR}/tavrik_mesh.cpp
  ${MESHGEN_DIR}/ostrel_mesh.cpp
  ${MESHGEN_DIR}/station_truss_mesh.cpp
  ${MESHGEN_DIR}/payload_mesh.cpp
  ${MESHGEN_DIR}/station_module_mesh.cpp
  ${MESHGEN_DIR}/mesh_catalog.cpp)

# The mesh files the generator writes into `folder`, in `variable`.
function(arm_mesh_files variable folder)
  # Keep in step with meshCatalog().
  set(names TavrikF Ostrel StationTruss Payload StationModule)
  set(files)
  foreach(name ${names})
    list(APPEND files ${folder}/${name}.msh)
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# The target `meshes`: the program `generator` writes every mesh into `folder`.
function(arm_generate_meshes generator folder)
  arm_mesh_files(outputs ${folder})
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${generator} ${folder}
    DEPENDS ${generator}
    COMMENT "Generating meshes in ${folder}"
    VERBATIM)
  add_custom_target(meshes ALL DEPENDS ${outputs})
endfunction()
