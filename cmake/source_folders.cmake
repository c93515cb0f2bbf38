# The one list of the folders that hold our sources, each with everything
# below it: lint checks them, and the window's texts are gathered from those
# that can hold one, for the carried faces and the English catalogue. A file
# moved into a subfolder stays in every one of those lists.
set(WIRETOOLS_SOURCE_FOLDERS app bench formulas fuzz panels tests tools window)
# Those whose sources hold texts the window shows: its own, the model's, the
# program's.
set(WIRETOOLS_TEXT_FOLDERS app panels window)

# wiretools_text_sources(VARIABLE): the C++ sources and headers of the text
# folders, found anew at each build.
function(wiretools_text_sources variable)
  set(patterns)
  foreach(folder IN LISTS WIRETOOLS_TEXT_FOLDERS)
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(SORT sources)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# For scripts/lint, which reads the list from the build it checks.
string(REPLACE ";" "\n" folder_lines "${WIRETOOLS_SOURCE_FOLDERS}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source_folders.txt CONTENT "${folder_lines}\n")
