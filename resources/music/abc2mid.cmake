# Runs abc2midi and fails on any warning: abc2midi reports a bar of the wrong
# length only as a warning, and such a bar would shift every voice after it.
execute_process(COMMAND ${ABC2MIDI} ${SRC} -o ${OUT} -silent
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR log MATCHES "Error|Warning")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "abc2midi ${SRC}:\n${log}")
endif()
