# The desktop entry and the AppStream metainfo as the build configures them,
# through the validators a distribution runs. A warning fails as an error
# does; a hint or an information does not (the desktop entry lists two main
# categories on purpose: the program belongs under both).
set(failures "")
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${DESKTOP_FILE}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR out MATCHES "(error|warning):")
    string(APPEND failures "desktop-file-validate: ${out}\n")
  endif()
  message(STATUS "desktop-file-validate: ${out}")
else()
  message(STATUS "desktop-file-validate not installed: desktop entry not checked")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain "${METAINFO_FILE}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    string(APPEND failures "appstreamcli: ${out}\n")
  endif()
  message(STATUS "appstreamcli: ${out}")
else()
  message(STATUS "appstreamcli not installed: metainfo not checked")
endif()

# A software centre shows the summary and a menu the comment, often side by
# side: they say different things.
file(STRINGS "${DESKTOP_FILE}" comment REGEX "^Comment=" ENCODING UTF-8)
string(REPLACE "Comment=" "" comment "${comment}")
file(READ "${METAINFO_FILE}" metainfo)
string(REGEX MATCHALL "<summary[^>]*>[^<]*</summary>" summaries "${metainfo}")
foreach(summary ${summaries})
  string(REGEX REPLACE "<[^>]*>" "" summary "${summary}")
  if(summary STREQUAL comment)
    string(APPEND failures "the desktop comment repeats the summary: ${comment}\n")
  endif()
endforeach()

# The screenshots are the committed pictures, by their path in the repository.
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(images STREQUAL "")
  string(APPEND failures "no screenshots in the metainfo\n")
endif()
foreach(image ${images})
  string(REGEX REPLACE "<image>.*/raw/branch/main/([^<]*)</image>" "\\1" picture "${image}")
  if(NOT EXISTS "${SOURCE_DIR}/${picture}")
    string(APPEND failures "the metainfo shows ${image}, which is not in the repository\n")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
