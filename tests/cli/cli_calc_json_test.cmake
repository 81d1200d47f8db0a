# kestro-cli calc --json: the file and the output hold the same document; a name
# that is not UTF-8 is refused whole, leaving no file, no part file and no output.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(db ${WORK}/resultlever)
execute_process(COMMAND ${CLI} init ${db} OUTPUT_QUIET)

function(run_calc expected)
  execute_process(COMMAND ${CLI} --db ${db} calc ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL ${expected})
    message(FATAL_ERROR "calc ${ARGN}: status ${status}, expected ${expected}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_calc(0 --code 217 --json ${WORK}/portal.json)
run_calc(0 --code 217 --json -)
file(READ ${WORK}/portal.json written)
if(NOT written STREQUAL out)
  message(FATAL_ERROR "calc --json - printed other bytes than calc --json FILE wrote")
endif()
string(JSON members LENGTH "${written}" members)
string(JSON supports LENGTH "${written}" exact supports)
if(NOT members EQUAL 3 OR NOT supports EQUAL 2)
  message(FATAL_ERROR "portal.json: ${members} members, ${supports} exact supports")
endif()

string(ASCII 255 notUtf8)
execute_process(COMMAND ${CLI} --db ${db} generate --type 1 --total 9 --unit-height 3 --unit-width 4
                --name "Tower ${notUtf8}" OUTPUT_VARIABLE code RESULT_VARIABLE status)
string(STRIP "${code}" code)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate: status ${status}")
endif()
# An earlier file of that name is left as it was.
file(WRITE ${WORK}/tower.json "earlier\n")
run_calc(1 --code ${code} --force --json ${WORK}/tower.json)
if(NOT err MATCHES "the job's name is not UTF-8 text \\(byte 0xff at 6\\)")
  message(FATAL_ERROR "calc of a name that is not UTF-8: ${err}")
endif()
file(READ ${WORK}/tower.json kept)
file(GLOB parts ${WORK}/tower.json.part*)
if(NOT kept STREQUAL "earlier\n" OR parts)
  message(FATAL_ERROR "a refused document touched tower.json ('${kept}') or left ${parts}")
endif()
run_calc(1 --code ${code} --force --json -)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a refused document printed: ${out}")
endif()

# calc writes the results of one job as JSON; an unknown job or both selectors exit with 2.
execute_process(COMMAND ${CLI} --db ${db} calc --code 217 --json ${WORK}/out.json RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "calc failed (${status}): ${err}")
endif()
file(READ ${WORK}/out.json json)
string(JSON name GET "${json}" job name)
string(JSON members LENGTH "${json}" members)
string(JSON moment GET "${json}" members 1 EndMomentKNm 0)
if(NOT name STREQUAL "Concrete portal frame, fixed bases" OR NOT members EQUAL 3)
  message(FATAL_ERROR "unexpected calc output: ${json}")
endif()
foreach(args "calc;--code;999" "calc;--job;No such job" "calc;--job;x;--code;217" "calc")
  execute_process(COMMAND ${CLI} --db ${db} ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "kestro-cli ${args} gave status ${status}, not 2")
  endif()
endforeach()

# calc says which analysis ran and, for moment distribution, how far it is off,
# on standard error, with or without --report; the report names it too.
foreach(args "calc^--code^217" "calc^--code^217^--report" "calc^--code^217^--analysis^exact"
             "calc^--code^217^--analysis^second-order")
  string(REPLACE "^" ";" command "${args}")
  execute_process(COMMAND ${CLI} --db ${db} ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # A run by stiffness gives the elastic critical load factor; a second-order one its amplification.
  if(args MATCHES "second-order")
    set(wanted "kestro-cli: ANALYSIS: SECOND ORDER \\(P-DELTA\\)\nkestro-cli: ELASTIC CRITICAL LOAD FACTOR 33.04: first-order analysis suffices\n.*kestro-cli: EXACT CHECK: second-order end moments up to 1.0[0-9]+ times the first-order exact ones")
  elseif(args MATCHES "exact")
    set(wanted "kestro-cli: ANALYSIS: EXACT \\(DIRECT STIFFNESS\\)\nkestro-cli: ELASTIC CRITICAL LOAD FACTOR 33.04: first-order analysis suffices\n")
  else()
    set(wanted "kestro-cli: ANALYSIS: MOMENT DISTRIBUTION\n.*kestro-cli: EXACT CHECK: end moments within 47.11 % .*\nkestro-cli: WARNING: results differ")
  endif()
  if(args MATCHES "report")
    set(listed "^KESTRO STRUCTURAL ENGINEERING SOFTWARE\nANALYSIS: MOMENT DISTRIBUTION\nnumber of members3")
  else()
    set(listed "^217\t")
  endif()
  if(NOT status EQUAL 0 OR NOT err MATCHES "${wanted}" OR NOT out MATCHES "${listed}")
    message(FATAL_ERROR "${args} (${status}) said on standard error: ${err}")
  endif()
endforeach()

# A job of three load cases and four combinations: RESULT lists the envelope unless
# --combination names one; the JSON holds every combination; a name the job lacks exits 2.
file(WRITE ${WORK}/combined.json [=[
{"format": "kestro-job", "version": 1, "name": "Portal G Q W", "designOption": 1, "environmentSupports": 2,
 "joints": [
  {"number": 1, "x_m": 0, "y_m": 0, "support": true, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": false},
  {"number": 2, "x_m": 0, "y_m": 4, "support": false, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": false},
  {"number": 3, "x_m": 6, "y_m": 4, "support": false, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": false},
  {"number": 4, "x_m": 6, "y_m": 0, "support": true, "releaseH": false, "releaseV": false, "releaseR": false, "cantileverFreeEnd": false}],
 "members": [
  {"number": 1, "leftJoint": 1, "rightJoint": 2, "udl_kN_per_m": 0, "udlDirection": "vertical", "depth_mm": 300, "width_mm": 300,
   "topFlangeWidth_mm": 0, "topFlangeDepth_mm": 0, "bottomFlangeWidth_mm": 0, "bottomFlangeDepth_mm": 0, "steelSection": null,
   "pointLoads": [], "caseLoads": [{"case": "W", "udl_kN_per_m": 0, "udlDirection": "vertical",
   "pointLoads": [{"value_kN": 20, "distance_m": 4, "direction": "horizontal"}]}]},
  {"number": 2, "leftJoint": 2, "rightJoint": 3, "udl_kN_per_m": 15, "udlDirection": "vertical", "depth_mm": 500, "width_mm": 300,
   "topFlangeWidth_mm": 0, "topFlangeDepth_mm": 0, "bottomFlangeWidth_mm": 0, "bottomFlangeDepth_mm": 0, "steelSection": null,
   "pointLoads": [], "caseLoads": [{"case": "Q", "udl_kN_per_m": 10, "udlDirection": "vertical",
   "pointLoads": [{"value_kN": 50, "distance_m": 3, "direction": "vertical"}]}]},
  {"number": 3, "leftJoint": 4, "rightJoint": 3, "udl_kN_per_m": 0, "udlDirection": "vertical", "depth_mm": 300, "width_mm": 300,
   "topFlangeWidth_mm": 0, "topFlangeDepth_mm": 0, "bottomFlangeWidth_mm": 0, "bottomFlangeDepth_mm": 0, "steelSection": null,
   "pointLoads": []}],
 "loadCases": [{"name": "G", "kind": "permanent", "patterned": false}, {"name": "Q", "kind": "imposed", "patterned": false},
               {"name": "W", "kind": "wind", "patterned": false}],
 "combinations": [
  {"name": "ULS 1", "limitState": "ultimate", "pattern": "none", "factors": {"G": 1.4, "Q": 1.6}},
  {"name": "ULS 2", "limitState": "ultimate", "pattern": "none", "factors": {"G": 1.2, "Q": 1.2, "W": 1.2}},
  {"name": "ULS 3", "limitState": "ultimate", "pattern": "none", "factors": {"G": 1.0, "W": 1.4}},
  {"name": "SLS 1", "limitState": "serviceability", "pattern": "none", "factors": {"G": 1.0, "Q": 1.0}}]}
]=])
execute_process(COMMAND ${CLI} --db ${db} import ${WORK}/combined.json RESULT_VARIABLE status OUTPUT_VARIABLE combined
  ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the job of four combinations was not imported (${status}): ${err}")
endif()
run_calc(0 --code ${combined} --report)
if(NOT out MATCHES "ENVELOPE OF THE ULTIMATE COMBINATIONS\nCOMBINATION ULS 1 \\(ultimate\\): 1.4 G \\+ 1.6 Q\n"
   OR NOT out MATCHES "SPAN BOTTOM  REINFORCEMENT[^\n]+  \\(ULS 1\\)\n")
  message(FATAL_ERROR "the envelope's RESULT:\n${out}")
endif()
run_calc(0 --code ${combined} --report --combination "uls 3")
if(NOT out MATCHES "\nCOMBINATION ULS 3 \\(ultimate\\): 1 G \\+ 1.4 W\nMEMBER NO.1\n")
  message(FATAL_ERROR "RESULT of ULS 3:\n${out}")
endif()
run_calc(0 --code ${combined} --json -)
string(JSON combinations LENGTH "${out}" combinations)
string(JSON governs GET "${out}" members 1 GoverningCombination SpanBottomSteelArea)
string(JSON peak GET "${out}" envelope members 1 MaxMomentCombination)
if(NOT combinations EQUAL 4 OR NOT governs STREQUAL "ULS 1" OR NOT peak STREQUAL "ULS 1")
  message(FATAL_ERROR "the envelope's JSON: ${combinations} combinations, beam governed by ${governs}, peak ${peak}")
endif()
run_calc(0 --code ${combined} --json - --combination "SLS 1")
string(JSON named GET "${out}" job combination)
string(JSON moment GET "${out}" members 1 EndMomentKNm 0)
if(NOT named STREQUAL "SLS 1" OR moment STREQUAL "")
  message(FATAL_ERROR "the JSON of SLS 1 names ${named}")
endif()
run_calc(2 --code ${combined} --json - --combination "ULS 9")
if(NOT err MATCHES "the job has no combination named ULS 9 \\(it has ULS 1, ULS 2, ULS 3, SLS 1, and envelope\\)")
  message(FATAL_ERROR "an unknown combination: ${err}")
endif()
# draw: the envelope unless --combination names one.
foreach(pair "envelope|; envelope of the ultimate combinations" "ULS 2|; combination ULS 2")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 chosen)
  list(GET pair 1 title)
  execute_process(COMMAND ${CLI} --db ${db} draw --code ${combined} --plot 3 --combination ${chosen} --json -
    RESULT_VARIABLE status OUTPUT_VARIABLE drawing ERROR_VARIABLE err)
  string(FIND "${drawing}" "${title}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "draw --combination ${chosen} (${status}): ${err}")
  endif()
endforeach()
execute_process(COMMAND ${CLI} --db ${db} draw --code ${combined} --plot 3 --combination "ULS 9" --json -
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "draw of an unknown combination exited ${status}")
endif()
