# Installs into a staging folder and checks the tree a desktop needs, then
# starts the staged program from another folder: the command answers, and the
# window program it hands over to finds its licence beside its installation.
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(root "${STAGE}${PREFIX}")
foreach(file bin/ventrolis libexec/ventrolis-gui share/man/man1/ventrolis.1 share/ventrolis/license.txt
             share/ventrolis/help/index.html share/doc/ventrolis/copyright
             share/applications/org.ventrolis.Ventrolis.desktop share/icons/hicolor/scalable/apps/ventrolis.svg
             share/icons/hicolor/128x128/apps/ventrolis.png share/metainfo/org.ventrolis.Ventrolis.metainfo.xml
             share/mime/packages/org.ventrolis.Ventrolis.xml
             share/ventrolis/doc/screenshots/masque.png)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "missing from the installed tree: ${file}")
  endif()
endforeach()

file(STRINGS "${root}/share/applications/org.ventrolis.Ventrolis.desktop" path_line REGEX "^Path=")
string(REPLACE "Path=" "" data_dir "${path_line}")
if(NOT EXISTS "${STAGE}${data_dir}/license.txt" OR NOT EXISTS "${STAGE}${data_dir}/help/index.html")
  message(FATAL_ERROR "the desktop entry starts the program in ${data_dir}, which lacks license.txt or help/")
endif()

# The same categories for the menu and the software centre.
file(STRINGS "${root}/share/applications/org.ventrolis.Ventrolis.desktop" categories_line REGEX "^Categories=")
file(READ "${root}/share/metainfo/org.ventrolis.Ventrolis.metainfo.xml" metainfo)
string(REGEX MATCHALL "<category>[^<]*</category>" metainfo_categories "${metainfo}")
string(REGEX REPLACE "</?category>" "" metainfo_categories "${metainfo_categories}")
string(REPLACE "Categories=" "" desktop_categories "${categories_line}")
string(REPLACE "\\;" ";" desktop_categories "${desktop_categories}")
list(REMOVE_ITEM desktop_categories "")
if(NOT desktop_categories STREQUAL metainfo_categories)
  message(FATAL_ERROR "desktop entry has ${categories_line}, metainfo has ${metainfo_categories}")
endif()

# The help page's pictures are found beside it, by the path it gives.
file(READ "${STAGE}${data_dir}/help/index.html" help_page)
string(REGEX MATCHALL "src=\"[^\"]+\"" pictures "${help_page}")
foreach(picture ${pictures})
  string(REGEX REPLACE "src=\"([^\"]+)\"" "\\1" picture "${picture}")
  if(NOT EXISTS "${STAGE}${data_dir}/help/${picture}")
    message(FATAL_ERROR "the installed help page shows ${picture}, which is not installed")
  endif()
endforeach()

# The installed command answers without a display.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "${root}/bin/ventrolis" --version
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT out MATCHES "^Ventrolis [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "the installed ventrolis --version: ${ran} ${out} ${err}")
endif()

# Started from a folder without license.txt, as from a terminal in the home
# folder. The program runs until stopped; a missing licence is also written to
# stderr before its warning box.
set(elsewhere "${STAGE}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${root}/bin/ventrolis"
                WORKING_DIRECTORY "${elsewhere}" TIMEOUT 3 RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(err MATCHES "Fichier manquant")
  message(FATAL_ERROR "the installed program started elsewhere did not find its licence: ${err}")
endif()
if(NOT ran MATCHES "timeout")
  message(FATAL_ERROR "the installed program did not keep running: ${ran} ${err}")
endif()
