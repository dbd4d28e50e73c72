# The desktop entry and the AppStream metainfo as the build configures them,
# through the validators a distribution runs. A warning fails as an error
# does; a hint or an information does not (the desktop entry lists two main
# categories on purpose: the program belongs under both).
set(failures "")

# Runs a validator if installed; its output matching bad_lines fails.
function(validate program bad_lines what)
  find_program(tool_${program} ${program})
  set(tool ${tool_${program}})
  if(NOT tool)
    message(STATUS "${program} not installed: ${what} not checked")
    return()
  endif()
  execute_process(COMMAND ${tool} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "${program}: ${out}")
  if(NOT status EQUAL 0 OR out MATCHES "${bad_lines}")
    set(failures "${failures}${program}: ${out}\n" PARENT_SCOPE)
  endif()
endfunction()

validate(desktop-file-validate "(error|warning):" "desktop entry" "${DESKTOP_FILE}")
validate(appstreamcli "(^|\n)[EW]: " "metainfo" validate --no-net --explain "${METAINFO_FILE}")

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

# Menus show the English entry unless they speak French, as the software
# centres show the metainfo: each text has an English default and a [fr] key.
foreach(key GenericName Comment Keywords)
  file(STRINGS "${DESKTOP_FILE}" english REGEX "^${key}=" ENCODING UTF-8)
  file(STRINGS "${DESKTOP_FILE}" french REGEX "^${key}\\[fr\\]=" ENCODING UTF-8)
  if(french STREQUAL "")
    string(APPEND failures "the desktop entry has no ${key}[fr]\n")
  elseif(english MATCHES "[àâçéèêëîïôùûœ]" OR english STREQUAL "")
    string(APPEND failures "the desktop entry's ${key} is not English: ${english}\n")
  endif()
endforeach()

# A plan file opened from a file manager opens in the plan editor: the entry
# takes the file and names the media type the package installs.
file(STRINGS "${DESKTOP_FILE}" exec REGEX "^Exec=" ENCODING UTF-8)
file(STRINGS "${DESKTOP_FILE}" mime_types REGEX "^MimeType=" ENCODING UTF-8)
if(NOT exec MATCHES " %[fF]$")
  string(APPEND failures "the desktop entry does not take a file: ${exec}\n")
endif()
if(NOT mime_types MATCHES "=(.*;)?application/x-ventrolis-plan")
  string(APPEND failures "the desktop entry does not open plan files: ${mime_types}\n")
endif()

# The program takes both families alike: a text that names one names both,
# from the package's summary to the manual page's name line.
file(STRINGS "${DESKTOP_FILE}" family_texts REGEX "^(GenericName|Comment)(\\[fr\\])?=" ENCODING UTF-8)
string(REGEX MATCHALL "<(summary|p)[^>]*>[^<]*</(summary|p)>" descriptions "${metainfo}")
file(STRINGS "${SOURCE_DIR}/packaging/ventrolis.1.in" name_line REGEX "^ventrolis \\\\- " ENCODING UTF-8)
foreach(text ${family_texts} ${descriptions} "${name_line}" "${PACKAGE_SUMMARY}")
  if(text MATCHES "IPv4" AND NOT text MATCHES "IPv6")
    string(APPEND failures "names IPv4 alone: ${text}\n")
  endif()
endforeach()
if(name_line STREQUAL "" OR PACKAGE_SUMMARY STREQUAL "")
  string(APPEND failures "the manual page's name line or the package's summary is missing\n")
endif()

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
