# The manual page as man sets it in a terminal of 60, 80 or 100 columns: no
# line groff cannot break (it then runs past the margin) nor one it cannot
# adjust (its words then stand far apart). -DGROFF=<groff> -DMANPAGE=<ventrolis.1>
foreach(columns 60 80 100)
  execute_process(COMMAND ${GROFF} -k -man -Tutf8 -ww -rLL=${columns}n ${MANPAGE}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "the manual page at ${columns} columns (status ${status}):\n${warnings}")
  endif()
endforeach()
