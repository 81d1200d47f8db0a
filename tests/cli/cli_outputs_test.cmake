# Every file kestro-cli writes: never onto the store, through a temporary file
# that is renamed only when whole, an earlier file kept when a write fails.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(D ${WORK}/jobs.db)
execute_process(COMMAND ${CLI} init ${D} OUTPUT_QUIET)
file(CREATE_LINK ${D} ${WORK}/link.db SYMBOLIC)
file(CREATE_LINK ${D} ${WORK}/second-name.db)
file(SHA256 ${D} store_before)

# Each output option given the store, a link to it, a second name of it and its journal.
set(outputs
  "export^--code^217^--json"
  "draw^--code^217^--plot^3^--json"
  "draw^--code^217^--plot^3^--png"
  "draw^--code^217^--plot^3^--svg"
  "draw^--code^217^--plot^3^--pdf"
  "draw^--code^217^--plot^3^--dxf"
  "view^--code^219^--press^main^--json"
  "check^--code^217^--json"
  "calc^--code^217^--json"
  "calc^--code^217^--report^--pdf"
)
foreach(output IN LISTS outputs)
  foreach(target ${D} ${WORK}/link.db ${WORK}/second-name.db ${D}-journal)
    string(REPLACE "^" ";" args "${output}")
    execute_process(COMMAND ${CLI} --db ${D} ${args} ${target} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT status EQUAL 2 OR NOT err MATCHES "job database")
      message(FATAL_ERROR "kestro-cli ${args} ${target} gave status ${status}: ${err}")
    endif()
  endforeach()
endforeach()
file(SHA256 ${D} store_after)
if(NOT store_after STREQUAL store_before OR EXISTS ${D}-journal)
  message(FATAL_ERROR "an output option changed the store")
endif()

# A link to an earlier output is followed: the link stays, the file it names is written.
file(WRITE ${WORK}/real.json "old")
file(CREATE_LINK real.json ${WORK}/out-link.json SYMBOLIC)
execute_process(COMMAND ${CLI} --db ${D} calc --code 217 --json ${WORK}/out-link.json RESULT_VARIABLE status)
file(READ ${WORK}/real.json real)
if(NOT status EQUAL 0 OR NOT IS_SYMLINK ${WORK}/out-link.json OR NOT real MATCHES "\"job\"")
  message(FATAL_ERROR "writing through a link to an earlier output failed (${status})")
endif()

# A FIFO stays a FIFO: the output goes into it and the reader gets it.
execute_process(COMMAND mkfifo ${WORK}/pipe RESULT_VARIABLE made)
if(made EQUAL 0)
  execute_process(COMMAND ${CLI} --db ${D} export --code 217 --json ${WORK}/pipe
                  COMMAND sh -c "cat ${WORK}/pipe"
                  RESULTS_VARIABLE statuses OUTPUT_VARIABLE piped)
  execute_process(COMMAND test -p ${WORK}/pipe RESULT_VARIABLE still_fifo)
  if(NOT statuses STREQUAL "0;0" OR NOT piped MATCHES "kestro-job" OR NOT still_fifo EQUAL 0)
    message(FATAL_ERROR "writing into a FIFO: ${statuses}, FIFO kept ${still_fifo}, read: ${piped}")
  endif()
endif()

# A file named like a killed writer's temporary that this program did not make
# is kept; a store so named is never removed by an output, whichever option writes.
file(WRITE ${WORK}/out.json.part999999999 "another program's file")
execute_process(COMMAND ${CLI} --db ${D} calc --code 217 --json ${WORK}/out.json RESULT_VARIABLE status)
file(READ ${WORK}/out.json.part999999999 kept)
if(NOT status EQUAL 0 OR NOT kept STREQUAL "another program's file")
  message(FATAL_ERROR "a file named like a temporary was changed or removed (${status})")
endif()
set(S ${WORK}/named.out.part999999999)
execute_process(COMMAND ${CLI} init ${S} OUTPUT_QUIET)
file(SHA256 ${S} named_before)
foreach(output IN LISTS outputs
        "calc^--code^217^--sheet")
  string(REPLACE "^" ";" args "${output}")
  execute_process(COMMAND ${CLI} --db ${S} ${args} ${WORK}/named.out RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT EXISTS ${S})
    message(FATAL_ERROR "kestro-cli ${args} deleted the store named like its temporary (${status}): ${err}")
  endif()
  file(SHA256 ${S} named_after)
  if(NOT status EQUAL 0 OR NOT named_after STREQUAL named_before)
    message(FATAL_ERROR "kestro-cli ${args} onto the store's own temporary name: status ${status}: ${err}")
  endif()
endforeach()

# A write that fails: every format on a full device, and on a file that may not grow
# past 512 bytes (a full disk): exit 1, the earlier file as it was, no temporary left.
set(writers
  "json|draw^--code^217^--plot^3^--json"
  "png|draw^--code^217^--plot^3^--png"
  "svg|draw^--code^217^--plot^3^--svg"
  "pdf|draw^--code^217^--plot^3^--pdf"
  "dxf|draw^--code^217^--plot^3^--dxf"
  "pdf|calc^--code^217^--report^--pdf"
  "json|calc^--code^217^--json"
  "json|check^--code^217^--json"
  "json|export^--code^217^--json"
  "json|view^--code^219^--press^main^--press^members^--json"
)
foreach(writer IN LISTS writers)
  string(REPLACE "|" ";" parts "${writer}")
  list(GET parts 0 kind)
  list(GET parts 1 command)
  string(REPLACE "^" ";" args "${command}")
  if(EXISTS /dev/full)
    execute_process(COMMAND ${CLI} --db ${D} ${args} /dev/full RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT status EQUAL 1)
      message(FATAL_ERROR "kestro-cli ${args} /dev/full gave status ${status}: ${err}")
    endif()
  endif()
  set(earlier ${WORK}/earlier.${kind})
  file(WRITE ${earlier} "an earlier picture")
  execute_process(COMMAND sh -c "trap '' XFSZ; exec prlimit --fsize=512 \"$@\"" sh ${CLI} --db ${D} ${args} ${earlier}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  file(READ ${earlier} kept)
  file(GLOB left ${WORK}/earlier.${kind}.part*)
  if(NOT status EQUAL 1 OR NOT kept STREQUAL "an earlier picture" OR left)
    message(FATAL_ERROR "kestro-cli ${args} on a full disk: status ${status}, file now '${kept}', left ${left}: ${err}")
  endif()
endforeach()

# A job name with a C1 control, a right-to-left override and a line separator
# reaches no terminal raw: list, and every JSON on standard output, escape them;
# a name that is not UTF-8 is exported with its bytes replaced, and a note.
if(SQLITE3)
  set(N ${WORK}/names.db)
  execute_process(COMMAND ${CLI} init ${N} OUTPUT_QUIET)
  execute_process(COMMAND ${SQLITE3} ${N}
    "UPDATE Jobs SET Description = 'Portal' || CAST(X'C285' AS TEXT) || CAST(X'E280AE' AS TEXT) || 'A' || CAST(X'E280A8' AS TEXT) || 'B' WHERE \"JOB CODE\" = 217;
     UPDATE Jobs SET Description = 'Beam ' || CAST(X'FF' AS TEXT) WHERE \"JOB CODE\" = 218;")
  string(ASCII 194 133 c1)
  string(ASCII 226 128 174 override)
  string(ASCII 226 128 168 separator)
  foreach(command "list" "list^--json" "export^--code^217^--json^-" "draw^--code^217^--plot^1^--json^-" "calc^--code^217^--json^-")
    string(REPLACE "^" ";" args "${command}")
    execute_process(COMMAND ${CLI} --db ${N} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${out}" "${c1}" rawC1)
    string(FIND "${out}" "${override}" rawOverride)
    string(FIND "${out}" "${separator}" rawSeparator)
    if(NOT status EQUAL 0 OR NOT rawC1 EQUAL -1 OR NOT rawOverride EQUAL -1 OR NOT rawSeparator EQUAL -1)
      message(FATAL_ERROR "${command} (${status}) wrote the name's marks raw: ${err}")
    endif()
    if(command MATCHES "json" AND NOT out MATCHES "Portal\\\\u0085\\\\u202eA\\\\u2028B")
      message(FATAL_ERROR "${command} did not escape the name as JSON: ${out}")
    endif()
  endforeach()
  execute_process(COMMAND ${CLI} --db ${N} export --code 218 --json ${WORK}/not-utf8.json RESULT_VARIABLE status ERROR_VARIABLE err)
  file(READ ${WORK}/not-utf8.json exported)
  if(NOT status EQUAL 0 OR NOT err MATCHES "the name of job 218 is not UTF-8 text" OR NOT exported MATCHES "\"Beam \\\\ufffd\"|\"Beam ")
    message(FATAL_ERROR "export of a name that is not UTF-8 (${status}): ${err}")
  endif()
endif()

# import reads at most 64 MB and takes a name of at most 200 characters.
if(EXISTS /dev/zero)
  execute_process(COMMAND ${CLI} --db ${D} import /dev/zero RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "larger than 64 MB")
    message(FATAL_ERROR "import of /dev/zero (${status}): ${err}")
  endif()
endif()
execute_process(COMMAND ${CLI} --db ${D} export --code 219 --json ${WORK}/named.json)
string(REPEAT "x" 201 long)
execute_process(COMMAND ${CLI} --db ${D} import ${WORK}/named.json --name "${long}" RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "201 characters; a name has at most 200")
  message(FATAL_ERROR "import of a 201-character name (${status}): ${err}")
endif()
