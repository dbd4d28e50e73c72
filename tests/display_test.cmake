# Started without a usable display, the program says so in French and ends
# with status 1, before Qt would abort with its own English message.
function(expect_display_refusal message)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM --unset=WAYLAND_DISPLAY ${ARGN} ${PROGRAM}
                  TIMEOUT 20 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, expected 1 (${err})")
  endif()
  string(FIND "${err}" "${message}" found)
  if(found EQUAL -1 OR err MATCHES "Reinstalling")
    message(FATAL_ERROR "${ARGN}: expected \"${message}\" on stderr, got: ${err}")
  endif()
endfunction()

expect_display_refusal("Ventrolis : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)."
                       --unset=DISPLAY)
expect_display_refusal("Ventrolis : impossible d'ouvrir l'affichage graphique \":99999\" (DISPLAY)." DISPLAY=:99999)
