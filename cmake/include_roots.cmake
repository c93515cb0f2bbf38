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
