# A window test program leaves nothing in the temporary folder: its settings
# folder goes when it ends, and one left by a program that died (here, aborted
# by Qt Test's watchdog) goes when the next one starts.
# -DPROGRAM: a window test program; -DWORK: a folder for its TMPDIR;
# -DSOURCE: the folder it runs in.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{TMPDIR} "${WORK}")
set(ENV{QT_QPA_PLATFORM} "offscreen")

# What the program left in WORK; Qt's runtime folder (made there when
# XDG_RUNTIME_DIR is unset) is the user's, kept by Qt, not the tests' to remove.
function(left_entries out)
  file(GLOB entries RELATIVE "${WORK}" "${WORK}/*")
  list(FILTER entries EXCLUDE REGEX "^runtime-")
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

function(run_program expect_success)
  execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(expect_success AND NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${status}")
  elseif(NOT expect_success AND status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} was to be aborted by the watchdog, but passed")
  endif()
endfunction()

run_program(TRUE)
left_entries(left)
if(left)
  message(FATAL_ERROR "a passing run left: ${left}")
endif()

# Every test function outlasts a millisecond: the watchdog aborts the first,
# and the folder stays behind the dead process.
set(ENV{QTEST_FUNCTION_TIMEOUT} 1)
run_program(FALSE)
unset(ENV{QTEST_FUNCTION_TIMEOUT})
left_entries(left)
if(NOT left MATCHES "^ventrolis-settings-[0-9]+-")
  message(FATAL_ERROR "the aborted run was to leave its settings folder, it left: '${left}'")
endif()

run_program(TRUE)
left_entries(left)
if(left)
  message(FATAL_ERROR "the run after an aborted one left: ${left}")
endif()
file(REMOVE_RECURSE "${WORK}")
