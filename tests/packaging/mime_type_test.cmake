# The media type file compiled by update-mime-database into a database of its
# own: it must validate without a warning, and give `*.vplan` the type
# application/x-ventrolis-plan, a JSON file, named in English and in French.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/packages")
file(COPY_FILE "${MIME_FILE}" "${WORK}/packages/org.ventrolis.Ventrolis.xml")
find_program(UPDATE_MIME update-mime-database REQUIRED)
execute_process(COMMAND ${UPDATE_MIME} -V "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR out MATCHES "(Warning|Error|error|warning)")
  message(FATAL_ERROR "update-mime-database: ${out}")
endif()
file(READ "${WORK}/globs2" globs)
if(NOT globs MATCHES "\n50:application/x-ventrolis-plan:\\*\\.vplan\n")
  message(FATAL_ERROR "*.vplan is not application/x-ventrolis-plan:\n${globs}")
endif()
file(READ "${WORK}/subclasses" parents)
if(NOT parents MATCHES "application/x-ventrolis-plan application/json")
  message(FATAL_ERROR "the plan is not a JSON file:\n${parents}")
endif()
file(READ "${WORK}/application/x-ventrolis-plan.xml" compiled)
if(NOT compiled MATCHES "<comment>Ventrolis address plan</comment>" OR
   NOT compiled MATCHES "<comment xml:lang=\"fr\">Plan d'adressage Ventrolis</comment>")
  message(FATAL_ERROR "the type's names:\n${compiled}")
endif()
