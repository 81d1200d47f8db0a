# kestro-cli killed in the middle of its work, and two writers at once: the store
# stays whole with every job whole or absent, an output is the earlier file or the
# whole new one, and the next run leaves no temporary behind.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(DB ${WORK}/jobs.db)
execute_process(COMMAND ${CLI} init ${DB} OUTPUT_QUIET)
execute_process(COMMAND ${CLI} --db ${DB} generate --type 1 --total 3000 --unit-height 3 --unit-width 4 --name Tower
                OUTPUT_VARIABLE tower_code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CLI} --db ${DB} export --code ${tower_code} --json ${WORK}/tower.json)
file(READ ${WORK}/tower.json tower)
string(JSON tower SET "${tower}" joints 0 support true)
string(JSON tower SET "${tower}" joints 1 support true)
file(WRITE ${WORK}/tower.json "${tower}")

function(expect_whole_store)
  if(SQLITE3)
    execute_process(COMMAND ${SQLITE3} ${DB} "PRAGMA integrity_check" OUTPUT_VARIABLE integrity)
    if(NOT integrity STREQUAL "ok\n")
      message(FATAL_ERROR "the store is damaged: ${integrity}")
    endif()
  endif()
  # Every job listed passes its check: a killed import left no half job.
  execute_process(COMMAND ${CLI} --db ${DB} list --json OUTPUT_VARIABLE jobs RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "list failed after a kill")
  endif()
  string(JSON count LENGTH "${jobs}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON code GET "${jobs}" ${i} code)
    string(JSON name GET "${jobs}" ${i} name)
    if(name MATCHES "^(Killed|Writer)")
      execute_process(COMMAND ${CLI} --db ${DB} view --code ${code} --press main --json - OUTPUT_QUIET
                      RESULT_VARIABLE viewed ERROR_VARIABLE err)
      if(NOT viewed EQUAL 0)
        message(FATAL_ERROR "job ${code} (${name}) is not whole: ${err}")
      endif()
    endif()
  endforeach()
endfunction()

set(kill_after "\"$0\" --db \"$1\" $3 >/dev/null 2>&1 & pid=$!; sleep $2; kill -9 $pid 2>/dev/null; wait $pid; exit 0")
foreach(delay 0.01 0.03 0.06 0.1 0.2)
  execute_process(COMMAND sh -c "${kill_after}" ${CLI} ${DB} ${delay} "import ${WORK}/tower.json --name Killed"
                  ERROR_QUIET)
  expect_whole_store()
endforeach()

# calc --json killed: the earlier file or the whole new one.
file(WRITE ${WORK}/out.json "earlier")
foreach(delay 0.01 0.03 0.06 0.1)
  execute_process(COMMAND sh -c "${kill_after}" ${CLI} ${DB} ${delay}
                          "calc --code ${tower_code} --force --json ${WORK}/out.json" ERROR_QUIET)
  file(READ ${WORK}/out.json out)
  if(NOT out STREQUAL "earlier" AND NOT out MATCHES "^{.*}\n$")
    message(FATAL_ERROR "calc --json killed after ${delay} s left a cut file")
  endif()
endforeach()
execute_process(COMMAND ${CLI} --db ${DB} calc --code 217 --json ${WORK}/out.json RESULT_VARIABLE status)
file(GLOB left ${WORK}/out.json.part*)
if(NOT status EQUAL 0 OR left)
  message(FATAL_ERROR "temporaries left after a whole run: ${left}")
endif()

# Two writers at once: both jobs stored, whole.
execute_process(COMMAND sh -c "\"$0\" --db \"$1\" import \"$2\" --name Writer1 >/dev/null & first=$!
                               \"$0\" --db \"$1\" import \"$2\" --name Writer2 >/dev/null; second=$?
                               wait $first; echo \"$?;$second\"" ${CLI} ${DB} ${WORK}/tower.json
                OUTPUT_VARIABLE statuses ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_VARIABLE listed)
if(NOT statuses STREQUAL "0;0" OR NOT listed MATCHES "\tWriter1\n" OR NOT listed MATCHES "\tWriter2\n")
  message(FATAL_ERROR "two writers at once: ${statuses}: ${err}\n${listed}")
endif()
expect_whole_store()
