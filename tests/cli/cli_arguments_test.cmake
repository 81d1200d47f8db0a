# Every command with the arguments people give it: the exit status and what it
# says. First init makes a store and list prints its sample jobs.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CLI} init ${WORK}/resultlever OUTPUT_QUIET)
execute_process(COMMAND ${CLI} --db ${WORK}/resultlever list RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "list failed (${status}): ${err}")
endif()
if(NOT out MATCHES "217\tConcrete portal frame, fixed bases\n218\t")
  message(FATAL_ERROR "unexpected list output:\n${out}")
endif()
execute_process(COMMAND ${CLI} --db ${WORK}/resultlever frobnicate RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "a bad argument gave status ${status}, not 2")
endif()
file(WRITE ${WORK}/not-a-store "this is not a database, just some text that is long enough to be read")
execute_process(COMMAND ${CLI} --db ${WORK}/not-a-store list RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "cannot open")
  message(FATAL_ERROR "a file that is not a store gave status ${status}: ${err}")
endif()

# How people use the tool: one row per case, "status|what stderr or stdout shows|arguments^separated^so".
execute_process(COMMAND ${CLI} init ${WORK}/jobs.db RESULT_VARIABLE status)
file(MAKE_DIRECTORY ${WORK}/folder)
file(WRITE ${WORK}/empty.db "")
file(SHA256 ${WORK}/jobs.db store_before)
set(D ${WORK}/jobs.db)
set(cases
  "0|kestro-cli [0-9]|--version"
  "0|217\tConcrete portal frame, fixed bases: calculated, 3 members, 4 joints, reinforced concrete|calc^--db^${D}^--code^217"
  "0|220\tBraced steel frame, sections checked: calculated, .* inadequate|--db^${D}^calc^--code^220"
  "0|\"code\": 217|list^--json^--db^${D}"
  "0|\"analysis\": \"method\"|list^--json^--db^${D}"
  "0|217\tConcrete portal frame, fixed bases: calculated|calc^--db^${D}^--code^217^--analysis^exact"
  "2|--analysis: sway not in \\{method,exact,second-order\\}|calc^--db^${D}^--code^217^--analysis^sway"
  "2|--analysis: EXACT not in|check^--db^${D}^--code^218^--analysis^EXACT"
  "2|--analysis: sway not in|draw^--db^${D}^--code^217^--plot^3^--json^${WORK}/draw.json^--analysis^sway"
  "0|calculated|calc^--db^${D}^--job^CONCRETE PORTAL FRAME, FIXED BASES"
  "2|no job is named \"Concrete portal\". the nearest: \"Concrete portal frame, fixed bases\" \\(217\\)|calc^--db^${D}^--job^Concrete portal"
  "2|no job database at ${WORK}/typo.db \\(kestro-cli init|calc^--db^${WORK}/typo.db^--code^217"
  "2|no job database at|list^--db^${WORK}/typo.db"
  "2|--db|list^--db^"
  "2|is a folder|list^--db^${WORK}/folder"
  "2|has no Jobs, Members, Point Loads and Joints tables|list^--db^${WORK}/empty.db"
  "2|is the job database itself|calc^--db^${D}^--code^217^--json^${D}"
  "2|would both print|calc^--db^${D}^--code^217^--json^-^--report"
  "2|must lie inside 1..3|calc^--db^${D}^--code^217^--report^--from^0"
  "2|must lie inside 1..3|calc^--db^${D}^--code^217^--report^--to^4"
  "2|--from 3 is after --to 2|calc^--db^${D}^--code^217^--from^3^--to^2"
  "2|exists already|init^${D}"
  "0||check^--db^${D}^--code^218^--json^${WORK}/check.json"
  "0||check^--db^${D}^--code^218^--analysis^method"
  "0||draw^--db^${D}^--code^217^--plot^3^--json^${WORK}/draw.json"
  "2|--scale must be a positive number|draw^--db^${D}^--code^217^--plot^3^--scale^0^--json^${WORK}/draw.json"
  "2|--scale must be a positive number|draw^--db^${D}^--code^217^--plot^3^--scale^-2^--json^${WORK}/draw.json"
  "2|must lie inside 1..3|draw^--db^${D}^--code^217^--plot^3^--from^4^--json^${WORK}/draw.json"
  "2|--from 3 is after --to 2|draw^--db^${D}^--code^217^--plot^3^--from^3^--to^2^--json^${WORK}/draw.json"
  "0||draw^--db^${D}^--code^217^--plot^3^--json^${WORK}/draw.json^--analysis^exact"
  "0||calc^--db^${D}^--code^217^--sheet^${WORK}/sheet.pdf^--paper^A3^--project^Depot"
  "2|--paper: .*not in|calc^--db^${D}^--code^217^--sheet^${WORK}/sheet.pdf^--paper^A5"
  "2|is the job database itself|calc^--db^${D}^--code^217^--sheet^${D}"
)
if(SQLITE3)
  execute_process(COMMAND ${CLI} init ${WORK}/damaged.db OUTPUT_QUIET)
  execute_process(COMMAND ${SQLITE3} ${WORK}/damaged.db
    "UPDATE Members SET \"W(M)\" = 'heavy' WHERE \"JOB CODE\" = 217 AND M = 2; UPDATE Jobs SET NM = 4 WHERE \"JOB CODE\" = 218; UPDATE Jobs SET NM = 40000 WHERE \"JOB CODE\" = 219; INSERT INTO Jobs (Description, NM, NJ, SN, concd) VALUES ('Tab' || char(9) || 'and bell' || char(7), 1, 2, 1, 1); INSERT INTO Jobs (Description, NM, NJ, SN, concd) VALUES ('Turned' || char(8238) || 'txt' || char(133), 1, 2, 1, 1); INSERT INTO Jobs (Description, NM, NJ, SN, concd) VALUES (printf('%.1000000c', 'x'), 1, 2, 1, 1); INSERT INTO Jobs (Description, NM, NJ, SN, concd) VALUES ('Twin', 1, 2, 1, 1), ('Twin', 1, 2, 1, 1);")
  execute_process(COMMAND ${CLI} init ${WORK}/dropped.db OUTPUT_QUIET)
  execute_process(COMMAND ${SQLITE3} ${WORK}/dropped.db "ALTER TABLE Joints DROP COLUMN \"RR(J)\"")
  # A name of a megabyte is compared by its start and shown cut.
  string(REPEAT "x" 190 xs)
  list(APPEND cases
    "1|the table Joints has no field RR\\(J\\)|calc^--db^${WORK}/dropped.db^--code^217"
    "1|member 2: W\\(M\\) \\(kN/m\\) holds the text \"heavy\"|calc^--db^${WORK}/damaged.db^--code^217"
    "0|calculated|calc^--db^${WORK}/damaged.db^--code^217^--force"
    "1|member 4 has no row in the table Members.*not calculated \\(--force calculates|calc^--db^${WORK}/damaged.db^--code^218"
    "1|NM \\(number of members\\) = 40000 is outside 1 .. 32767|calc^--db^${WORK}/damaged.db^--code^219^--force"
    "0|Tab\\\\x09and bell\\\\x07|list^--db^${WORK}/damaged.db"
    "2|several jobs are named \"Twin\": \"Twin\" \\([0-9]+\\) \"Twin\" \\([0-9]+\\). give --code|calc^--db^${WORK}/damaged.db^--job^Twin"
    "0|Turned\\\\u202etxt\\\\u0085|list^--db^${WORK}/damaged.db"
    "2|the nearest: .*xxx[.][.][.]\"|calc^--db^${WORK}/damaged.db^--job^${xs}"
    "1|job 217 fails its checks:.*W\\(M\\) \\(kN/m\\) holds the text|export^--db^${WORK}/damaged.db^--code^217^--json^${WORK}/x.json"
    "1|job 217 fails its checks|view^--db^${WORK}/damaged.db^--code^217^--press^main^--json^${WORK}/x.json"
    "1|was not calculated, so nothing is drawn|draw^--db^${WORK}/damaged.db^--code^217^--plot^1^--json^${WORK}/x.json"
  )
endif()
foreach(row IN LISTS cases)
  string(FIND "${row}" "|" first)
  string(SUBSTRING "${row}" 0 ${first} expected)
  math(EXPR first "${first} + 1")
  string(SUBSTRING "${row}" ${first} -1 rest)
  string(FIND "${rest}" "|" second REVERSE)
  string(SUBSTRING "${rest}" 0 ${second} pattern)
  math(EXPR second "${second} + 1")
  string(SUBSTRING "${rest}" ${second} -1 args)
  string(REPLACE "^" ";" args "${args}")
  execute_process(COMMAND ${CLI} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected OR NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "kestro-cli ${args}: status ${status} (wanted ${expected}), output:\n${out}${err}\nwanted: ${pattern}")
  endif()
endforeach()
file(SHA256 ${WORK}/jobs.db store_after)
if(NOT store_before STREQUAL store_after)
  message(FATAL_ERROR "a command that only reads changed the job database")
endif()
file(SIZE ${WORK}/empty.db empty_size)
if(EXISTS ${WORK}/typo.db OR NOT empty_size EQUAL 0)
  message(FATAL_ERROR "a refused path was created or changed")
endif()
