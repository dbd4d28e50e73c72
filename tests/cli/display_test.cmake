# Started without a usable display, the program says so in French and ends
# with status 1, before Qt would abort with its own English message.
# expect_display_refusal(<message> <environment>... [ARGS <arguments>...])
function(expect_display_refusal message)
  cmake_parse_arguments(RUN "" "" "ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY
                          ${RUN_UNPARSED_ARGUMENTS} ${PROGRAM} ${RUN_ARGS}
                  TIMEOUT 20 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, expected 1 (${err})")
  endif()
  string(FIND "${err}" "${message}" found)
  if(found EQUAL -1 OR err MATCHES "Reinstalling")
    message(FATAL_ERROR "${ARGN}: expected \"${message}\" on stderr, got: ${err}")
  endif()
endfunction()

expect_display_refusal("ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).\n"
                       --unset=DISPLAY)
expect_display_refusal("ventrolis : impossible d'ouvrir l'affichage graphique « :99999 » (DISPLAY).\n"
                       DISPLAY=:99999)
# Qt's own option names the display as well as the environment does.
expect_display_refusal("ventrolis : impossible d'ouvrir l'affichage graphique « :99998 » (DISPLAY).\n"
                       --unset=DISPLAY ARGS -display :99998)

# Qt's platform option passes through the launcher and needs no display: the
# window program is still running (on the offscreen platform) when stopped.
foreach(option --platform -platform)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY DISPLAY=:99999
                          ${PROGRAM} ${option} offscreen
                  TIMEOUT 3 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status MATCHES "timeout" OR err MATCHES "ventrolis :")
    message(FATAL_ERROR "${option} offscreen: the window program ended (${status}): ${err}")
  endif()
endforeach()
