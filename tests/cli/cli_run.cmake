# The helpers of the command line's tests: run the program without a display
# and compare what it wrote, byte for byte. Each script sets PROGRAM, DATA and
# WORK before it includes this one.
set(NO_DISPLAY ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)

function(fail what)
  message(SEND_ERROR "${what}")
endfunction()

# run(<name> <status> <stderr> [INPUT file] [TIMEOUT seconds] [DIR folder] ARGS ...): stdout lands in
# WORK/<name>.out; the program runs in DATA/cli unless told.
function(run name status expected_err)
  cmake_parse_arguments(RUN "" "INPUT;TIMEOUT;DIR" "ARGS" ${ARGN})
  set(input_option)
  if(RUN_INPUT)
    set(input_option INPUT_FILE ${RUN_INPUT})
  endif()
  if(NOT RUN_TIMEOUT)
    set(RUN_TIMEOUT 60)
  endif()
  if(NOT RUN_DIR)
    set(RUN_DIR "${DATA}/cli")
  endif()
  execute_process(COMMAND ${NO_DISPLAY} ${PROGRAM} ${RUN_ARGS} ${input_option} WORKING_DIRECTORY "${RUN_DIR}"
                  OUTPUT_FILE "${WORK}/${name}.out" ERROR_VARIABLE err RESULT_VARIABLE got TIMEOUT ${RUN_TIMEOUT})
  if(NOT got STREQUAL "${status}")
    fail("${name}: exit status ${got}, expected ${status} (${err})")
  endif()
  if(NOT err STREQUAL "${expected_err}")
    fail("${name}: standard error was\n${err}\nexpected\n${expected_err}")
  endif()
  if(NOT status EQUAL 0)
    file(SIZE "${WORK}/${name}.out" size)
    if(NOT size EQUAL 0)
      fail("${name}: refused, yet wrote ${size} bytes on standard output")
    endif()
  endif()
endfunction()

# The output is exactly the expected file's bytes.
function(expect_output name expected_file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${name}.out" "${expected_file}"
                  RESULT_VARIABLE differ)
  if(differ)
    file(READ "${WORK}/${name}.out" got)
    fail("${name}: output differs from ${expected_file}:\n${got}")
  endif()
endfunction()

function(expect_text name text)
  file(WRITE "${WORK}/${name}.expected" "${text}")
  expect_output(${name} "${WORK}/${name}.expected")
endfunction()

