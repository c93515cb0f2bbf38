# Include roots: a target sees "FOLDER/..." of the source tree only for the
# folders it is given, so that an include across the layers that the design
# forbids fails to compile. Each root is a directory in the build tree that
# holds one folder of the sources, as a link to it.
#
# wiretools_include_root(TARGET SCOPE FOLDER...): roots for FOLDER... (paths
# relative to the source tree, such as panels or tests/support) on TARGET,
# PRIVATE, PUBLIC or INTERFACE as for target_include_directories.
function(wiretools_include_root target scope)
  foreach(folder IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "${folder}" root_name)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name})
    if(NOT IS_SYMLINK ${root}/${folder})
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()

# wiretools_include_root_of_headers(TARGET SCOPE FOLDER): a root for the
# headers that lie in FOLDER itself, without its subfolders, which are rooms
# of their own with roots of their own. A header added to FOLDER joins at the
# next build.
function(wiretools_include_root_of_headers target scope folder)
  string(MAKE_C_IDENTIFIER "${folder}" root_name)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name}_headers)
  if(IS_SYMLINK ${root}/${folder})
    file(REMOVE ${root}/${folder})
  endif()
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  file(GLOB links RELATIVE ${root}/${folder} ${root}/${folder}/*.h)
  foreach(gone IN LISTS links)
    if(NOT gone IN_LIST headers)
      file(REMOVE ${root}/${folder}/${gone})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    if(NOT IS_SYMLINK ${root}/${folder}/${header})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header}
           SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
