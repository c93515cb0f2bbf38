# The faces the window carries: at build time, subsets of Debian's Song face
# (fonts-arphic-uming), serif and sans-serif faces (fonts-liberation2) and
# monospaced face (fonts-dejavu-core) covering every
# character of the window's texts, made with fontTools (python3-fonttools) and
# embedded as Qt resources. Included from window/look/CMakeLists.txt, so that
# the resources join the target `window_look` in its own directory.

# Debian's python3, which python3-fonttools serves, ahead of any other in PATH.
find_program(WIRETOOLS_PYTHON3 NAMES python3 HINTS /usr/bin)
execute_process(
  COMMAND ${WIRETOOLS_PYTHON3} -c "import fontTools.subset"
  RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(NOT WIRETOOLS_PYTHON3 OR fonttools_missing)
  message(FATAL_ERROR "The window's font subsets need fontTools: install python3-fonttools")
endif()

find_file(WIRETOOLS_SONG_FONT uming.ttc PATHS /usr/share/fonts/truetype/arphic NO_DEFAULT_PATH)
if(NOT WIRETOOLS_SONG_FONT)
  message(FATAL_ERROR "The window's Song face is built from uming.ttc: install fonts-arphic-uming")
endif()
# fonts-liberation2 puts its faces in liberation2 on Debian 12 and in
# liberation on Debian 13 (where Debian 12's liberation holds version 1).
set(serif_dirs /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation)
foreach(style Regular Bold Italic)
  find_file(WIRETOOLS_SERIF_FONT_${style} LiberationSerif-${style}.ttf
            PATHS ${serif_dirs} NO_DEFAULT_PATH)
  if(NOT WIRETOOLS_SERIF_FONT_${style})
    message(FATAL_ERROR
      "The window's serif face is built from LiberationSerif-${style}.ttf: install fonts-liberation2")
  endif()
endforeach()
find_file(WIRETOOLS_SANS_FONT_Regular LiberationSans-Regular.ttf PATHS ${serif_dirs} NO_DEFAULT_PATH)
if(NOT WIRETOOLS_SANS_FONT_Regular)
  message(FATAL_ERROR
    "The English window's face is built from LiberationSans-Regular.ttf: install fonts-liberation2")
endif()
set(mono_dir /usr/share/fonts/truetype/dejavu)
foreach(style Regular Bold)
  set(file DejaVuSansMono.ttf)
  if(style STREQUAL "Bold")
    set(file DejaVuSansMono-Bold.ttf)
  endif()
  find_file(WIRETOOLS_MONO_FONT_${style} ${file} PATHS ${mono_dir} NO_DEFAULT_PATH)
  if(NOT WIRETOOLS_MONO_FONT_${style})
    message(FATAL_ERROR "The window's monospaced face is built from ${file}: install fonts-dejavu-core")
  endif()
endforeach()

# Every source that can hold a text the window shows (cmake/source_folders.cmake):
# the layout tables, the window's boxes and desktop services, and the model's
# fixed texts. make_font_subsets.py reads their string literals,
wiretools_text_sources(font_text_sources)
# and the English catalogue's translations.
list(APPEND font_text_sources ${WIRETOOLS_CATALOGUE_TS})

set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(font_files
  ${font_dir}/WiretoolsSong-Regular.ttf
  ${font_dir}/WiretoolsSerif-Regular.ttf
  ${font_dir}/WiretoolsSerif-Bold.ttf
  ${font_dir}/WiretoolsSerif-Italic.ttf
  ${font_dir}/WiretoolsMono-Regular.ttf
  ${font_dir}/WiretoolsMono-Bold.ttf
  ${font_dir}/WiretoolsSans-Regular.ttf)
set(font_script ${CMAKE_CURRENT_SOURCE_DIR}/fonts/make_font_subsets.py)
add_custom_command(
  OUTPUT ${font_files}
  COMMAND ${WIRETOOLS_PYTHON3} ${font_script}
    --output-dir ${font_dir}
    --song ${WIRETOOLS_SONG_FONT}
    --serif-regular ${WIRETOOLS_SERIF_FONT_Regular}
    --serif-bold ${WIRETOOLS_SERIF_FONT_Bold}
    --serif-italic ${WIRETOOLS_SERIF_FONT_Italic}
    --mono-regular ${WIRETOOLS_MONO_FONT_Regular}
    --mono-bold ${WIRETOOLS_MONO_FONT_Bold}
    --sans-regular ${WIRETOOLS_SANS_FONT_Regular}
    ${font_text_sources}
  DEPENDS ${font_script} ${font_text_sources} ${WIRETOOLS_SONG_FONT}
    ${WIRETOOLS_SERIF_FONT_Regular} ${WIRETOOLS_SERIF_FONT_Bold} ${WIRETOOLS_SERIF_FONT_Italic}
    ${WIRETOOLS_MONO_FONT_Regular} ${WIRETOOLS_MONO_FONT_Bold} ${WIRETOOLS_SANS_FONT_Regular}
  COMMENT "Font subsets for the window's texts"
  VERBATIM)

# Uncompressed, so that FreeType reads each face where it lies in the binary.
qt_add_resources(window_look wiretools_fonts
  PREFIX /wiretools/fonts
  BASE ${font_dir}
  FILES ${font_files}
  OPTIONS -no-compress)
