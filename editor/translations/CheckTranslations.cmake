# Runs lupdate over the sources into a copy of the .ts and fails when an
# entry is left unfinished (a text without English) or vanished/obsolete (an
# English text the code no longer has). Arguments: LUPDATE, OPTIONS (a list),
# SOURCE_LIST, TS_FILE, WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/check.ts)
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${SOURCE_LIST} -ts ${copy}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
file(READ ${copy} ts)
# One entry per match: the source text and the kind of the open translation.
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?<translation type=\"(unfinished|vanished|obsolete)\""
  open "${ts}")
list(LENGTH open count)
if(count GREATER 0)
  set(listing "")
  foreach(entry IN LISTS open)
    string(REGEX REPLACE "<source>([^<]*)</source>.*type=\"([a-z]+)\"" "  \\2: \\1" line "${entry}")
    string(APPEND listing "${line}\n")
  endforeach()
  message(FATAL_ERROR "${count} interface texts have no finished English in ${TS_FILE} "
    "(run the target update_translations, then translate):\n${listing}")
endif()
message(STATUS "Every interface text has its English")
