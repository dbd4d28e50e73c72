# Installs into a staging folder and checks the tree a desktop needs.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(root "${STAGE}${PREFIX}")
foreach(file bin/ventrolis share/ventrolis/license.txt share/ventrolis/help/index.html
             share/applications/ventrolis.desktop share/icons/hicolor/scalable/apps/ventrolis.svg
             share/icons/hicolor/128x128/apps/ventrolis.png share/metainfo/org.example.ventrolis.metainfo.xml)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "missing from the installed tree: ${file}")
  endif()
endforeach()

file(STRINGS "${root}/share/applications/ventrolis.desktop" path_line REGEX "^Path=")
string(REPLACE "Path=" "" data_dir "${path_line}")
if(NOT EXISTS "${STAGE}${data_dir}/license.txt" OR NOT EXISTS "${STAGE}${data_dir}/help/index.html")
  message(FATAL_ERROR "the desktop entry starts the program in ${data_dir}, which lacks license.txt or help/")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${root}/share/applications/ventrolis.desktop"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop entry: ${out}")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain
                          "${root}/share/metainfo/org.example.ventrolis.metainfo.xml"
                  RESULT_VARIABLE valid OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "metainfo: ${out}")
  endif()
endif()
