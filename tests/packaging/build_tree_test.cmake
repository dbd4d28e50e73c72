# The program of the build tree, started from a folder without license.txt as
# from a terminal in the home folder, finds its licence as the installed one
# does. The program runs until stopped; a missing licence is also written to
# stderr before its warning box.
set(elsewhere "${SCRATCH}/elsewhere")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${PROGRAM}"
                WORKING_DIRECTORY "${elsewhere}" TIMEOUT 3 RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${SCRATCH}")
if(err MATCHES "Fichier manquant")
  message(FATAL_ERROR "the program of the build tree started elsewhere did not find its licence: ${err}")
endif()
if(NOT ran MATCHES "timeout")
  message(FATAL_ERROR "the program of the build tree did not keep running: ${ran} ${err}")
endif()
