# kestro-cli export and import: a sample job goes out and comes back as a new
# job, with the analysis the file names, that calculates alike; a faulty file
# is refused with exit 2 and nothing stored.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(DB ${WORK}/resultlever)
execute_process(COMMAND ${CLI} --db ${DB} init OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${DB})
  execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_QUIET ERROR_QUIET)
endif()
execute_process(COMMAND ${CLI} --db ${DB} export --code 219 --json ${WORK}/job.json RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "export failed (${status}): ${err}")
endif()
file(READ ${WORK}/job.json json)
string(JSON format GET "${json}" format)
string(JSON members LENGTH "${json}" members)
string(JSON analysis GET "${json}" analysis)
if(NOT format STREQUAL "kestro-job" OR NOT members EQUAL 3 OR NOT analysis STREQUAL "method")
  message(FATAL_ERROR "unexpected job file: ${json}")
endif()

string(JSON exactFile SET "${json}" analysis "\"exact\"")
file(WRITE ${WORK}/exact.json "${exactFile}")
execute_process(COMMAND ${CLI} --db ${DB} import ${WORK}/exact.json --name "Imported portal" RESULT_VARIABLE status
  OUTPUT_VARIABLE code ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "import failed (${status}): ${code} ${err}")
endif()
execute_process(COMMAND ${CLI} --db ${DB} list --json OUTPUT_VARIABLE listed)
string(JSON count LENGTH "${listed}")
math(EXPR last "${count} - 1")
set(analyses "")
foreach(i RANGE ${last})
  string(JSON listedCode GET "${listed}" ${i} code)
  string(JSON listedAnalysis GET "${listed}" ${i} analysis)
  list(APPEND analyses "${listedCode}=${listedAnalysis}")
endforeach()
execute_process(COMMAND ${CLI} --db ${DB} export --code ${code} --json - OUTPUT_VARIABLE again)
string(JSON againAnalysis GET "${again}" analysis)
if(NOT analyses MATCHES "(^|;)219=method(;|$)" OR NOT analyses MATCHES "(^|;)${code}=exact(;|$)"
   OR NOT againAnalysis STREQUAL "exact")
  message(FATAL_ERROR "list --json gives the analyses ${analyses}; export gives ${againAnalysis}")
endif()
# Calculated by moment distribution for this run, the copy reports as the job it came from.
execute_process(COMMAND ${CLI} --db ${DB} calc --code 219 --report OUTPUT_VARIABLE original)
execute_process(COMMAND ${CLI} --db ${DB} calc --code ${code} --report --analysis method OUTPUT_VARIABLE copy)
if(NOT original STREQUAL copy OR original STREQUAL "")
  message(FATAL_ERROR "the imported job reports otherwise:\n${original}\n---\n${copy}")
endif()

execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_VARIABLE before)
string(JSON badJoint SET "${json}" members 1 leftJoint 9)
string(JSON badAnalysis SET "${json}" analysis "\"sway\"")
foreach(fault "badJoint|member 2: \"leftJoint\" is 9" "badAnalysis|\"analysis\" is none of \"method\", \"exact\" and \"second-order\"")
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 file)
  list(GET fault 1 expected)
  file(WRITE ${WORK}/bad.json "${${file}}")
  execute_process(COMMAND ${CLI} --db ${DB} import ${WORK}/bad.json RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "a faulty file (${file}) gave status ${status}: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_VARIABLE after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused file changed the store:\n${after}")
endif()

# A section below the calculation's minimum dimensions goes out as the engineer stored it.
file(WRITE ${WORK}/shallow.json [=[
{"format": "kestro-job", "version": 1, "name": "Shallow beam", "designOption": 1, "environmentSupports": 2,
 "joints": [
  {"number": 1, "x_m": 0, "y_m": 0, "support": true, "releaseH": false, "releaseV": false, "releaseR": true, "cantileverFreeEnd": false},
  {"number": 2, "x_m": 10, "y_m": 0, "support": true, "releaseH": true, "releaseV": false, "releaseR": true, "cantileverFreeEnd": false}],
 "members": [
  {"number": 1, "leftJoint": 1, "rightJoint": 2, "udl_kN_per_m": 20, "udlDirection": "vertical",
   "depth_mm": 300, "width_mm": 150, "topFlangeWidth_mm": 0, "topFlangeDepth_mm": 0,
   "bottomFlangeWidth_mm": 0, "bottomFlangeDepth_mm": 0, "steelSection": null, "pointLoads": []}]}
]=])
execute_process(COMMAND ${CLI} --db ${DB} import ${WORK}/shallow.json RESULT_VARIABLE status OUTPUT_VARIABLE code
  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CLI} --db ${DB} export --code ${code} --json ${WORK}/shallow-out.json RESULT_VARIABLE exported
  ERROR_VARIABLE err2)
file(READ ${WORK}/shallow-out.json out)
string(JSON depth GET "${out}" members 0 depth_mm)
string(JSON width GET "${out}" members 0 width_mm)
if(NOT status EQUAL 0 OR NOT exported EQUAL 0 OR NOT depth EQUAL 300 OR NOT width EQUAL 150)
  message(FATAL_ERROR "the shallow beam went out as ${depth} x ${width} (${status}, ${exported}): ${err} ${err2}")
endif()

# A file that reads but makes a job calc would refuse is not stored: the job's check runs first.
execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_VARIABLE before)
string(JSON pointless SET "${out}" joints 1 x_m 0)
string(JSON unsupported SET "${out}" joints 0 support false)
string(JSON unsupported SET "${unsupported}" joints 1 support false)
foreach(joint 0 1)
  foreach(release releaseH releaseV releaseR)
    string(JSON unsupported SET "${unsupported}" joints ${joint} ${release} false)
  endforeach()
endforeach()
string(JSON outside SET "${out}" members 0 pointLoads "[{\"value_kN\": 40, \"distance_m\": 50, \"direction\": \"vertical\"}]")
# A release at a joint that is no support could only mean a hinge, which is not modelled.
string(JSON hinged SET "${json}" joints 1 releaseR true)
foreach(case "pointless|member 1 has no length" "unsupported|joint 1: is met by member 1 only and is neither a support nor a free end" "outside|C50 \\(m\\) = 50 is outside 0 .. 10"
             "hinged|joint 2: is no support but has its rotation release")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 variable)
  list(GET parts 1 wanted)
  file(WRITE ${WORK}/${variable}.json "${${variable}}")
  execute_process(COMMAND ${CLI} --db ${DB} import ${WORK}/${variable}.json RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT status EQUAL 2 OR NOT err MATCHES "${wanted}" OR NOT err MATCHES "nothing was imported")
    message(FATAL_ERROR "import of the ${variable} job: status ${status}: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CLI} --db ${DB} list OUTPUT_VARIABLE after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "a refused job was stored:\n${after}")
endif()

# A point load at the end of an inclined 3-4-5 member is at its end, whatever
# the last digit of the stored coordinates: the file is taken in and calculated.
file(WRITE ${WORK}/bracket.json [=[
{"format": "kestro-job", "version": 1, "name": "Raking bracket", "designOption": 1, "environmentSupports": 1,
 "joints": [
  {"number": 1, "x_m": 1, "y_m": 1, "support": true, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": false},
  {"number": 2, "x_m": 4.24, "y_m": 5.32, "support": false, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": true}],
 "members": [
  {"number": 1, "leftJoint": 1, "rightJoint": 2, "udl_kN_per_m": 0, "udlDirection": "vertical",
   "depth_mm": 400, "width_mm": 250, "topFlangeWidth_mm": 0, "topFlangeDepth_mm": 0,
   "bottomFlangeWidth_mm": 0, "bottomFlangeDepth_mm": 0, "steelSection": null,
   "pointLoads": [{"value_kN": 10, "distance_m": 5.4, "direction": "vertical"}]}]}
]=])
execute_process(COMMAND ${CLI} --db ${DB} import ${WORK}/bracket.json RESULT_VARIABLE status OUTPUT_VARIABLE code
  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a load at the end of a 3-4-5 member was refused (${status}): ${err}")
endif()
execute_process(COMMAND ${CLI} --db ${DB} calc --code ${code} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the bracket was not calculated (${status}): ${err}")
endif()
