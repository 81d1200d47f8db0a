# kestro-cli check: the side-by-side table and its JSON; calc --json carries the exact object.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(db ${WORK}/resultlever)
execute_process(COMMAND ${CLI} init ${db} OUTPUT_QUIET)

execute_process(COMMAND ${CLI} --db ${db} check --code 218 --json ${WORK}/beam.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check failed (${status}): ${err}")
endif()
foreach(expected "END MOMENTS \\(kNm, clockwise positive\\)" "\nMEMBER +JOINT +METHOD +EXACT +DIFFERENCE"
                 "SUPPORT REACTIONS" "\nEXACT CHECK: end moments within [0-9.]+ % of an exact analysis \\(largest difference at member [0-9]+\\)"
                 "\nELASTIC CRITICAL LOAD FACTOR: none, no member is in compression\n")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "check output lacks ${expected}:\n${out}")
  endif()
endforeach()
if(out MATCHES "WARNING")
  message(FATAL_ERROR "the three-span beam is warned about:\n${out}")
endif()
file(READ ${WORK}/beam.json json)
string(JSON members LENGTH "${json}" exact members)
string(JSON residual GET "${json}" exact equilibrium residual)
string(JSON moment GET "${json}" exact largestDifference moment)
string(JSON ends LENGTH "${json}" exact members 0 EndMomentKNm)
if(members LESS 3 OR NOT ends EQUAL 2 OR residual GREATER 1e-6 OR moment GREATER 5)
  message(FATAL_ERROR "unexpected check JSON: members ${members} ends ${ends} residual ${residual} moment ${moment}")
endif()

# A second-order run is set beside first order: its amplification, and its critical load factor.
execute_process(COMMAND ${CLI} --db ${db} check --code 217 --analysis second-order --json ${WORK}/portal.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WORK}/portal.json json)
string(JSON alpha GET "${json}" alphaCr)
string(JSON remark GET "${json}" alphaCrRemark)
string(JSON ratio GET "${json}" exact amplification ratio)
if(NOT status EQUAL 0 OR alpha LESS 33 OR alpha GREATER 33.1 OR NOT remark STREQUAL "first-order analysis suffices"
   OR ratio LESS 1.01 OR ratio GREATER 1.2)
  message(FATAL_ERROR "second-order check (${status}): alphaCr ${alpha} ${remark}, amplification ${ratio}: ${err}")
endif()
execute_process(COMMAND ${CLI} --db ${db} check --code 217 --analysis second-order
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
foreach(expected "\nMEMBER +JOINT +SECOND ORDER +FIRST ORDER +DIFFERENCE"
                 "\nEXACT CHECK: second-order end moments up to 1.0[0-9]+ times the first-order exact ones"
                 "\nELASTIC CRITICAL LOAD FACTOR 33.04: first-order analysis suffices\n")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "second-order check output lacks ${expected}:\n${out}")
  endif()
endforeach()

execute_process(COMMAND ${CLI} --db ${db} calc --code 217 --json ${WORK}/calc.json
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "calc failed (${status}): ${err}")
endif()
file(READ ${WORK}/calc.json json)
string(JSON supports LENGTH "${json}" exact supports)
string(JSON joint GET "${json}" exact joints 0 J)
string(JSON sumV GET "${json}" exact equilibrium sumV)
if(supports LESS 2 OR NOT joint EQUAL 1)
  message(FATAL_ERROR "calc --json lacks the exact object: supports ${supports} first joint ${joint} sumV ${sumV}")
endif()

execute_process(COMMAND ${CLI} --db ${db} check RESULT_VARIABLE status ERROR_QUIET OUTPUT_QUIET)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "check without a job ends with ${status}, not 2")
endif()

# A release at a joint that is no support is named by every command that calculates.
if(SQLITE3)
  execute_process(COMMAND ${SQLITE3} ${db} "UPDATE Joints SET \"RR(J)\" = 1 WHERE \"JOB CODE\" = 217 AND J = 2")
  foreach(command "calc" "check" "draw^--plot^3^--json^${WORK}/released.json")
    string(REPLACE "^" ";" args "${command}")
    execute_process(COMMAND ${CLI} --db ${db} ${args} --code 217 RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT err MATCHES "joint 2 is no support: its rotation release has no effect \\(a hinge between members cannot be modelled\\)")
      message(FATAL_ERROR "${command} of a job with a release away from its supports (${status}): ${err}")
    endif()
  endforeach()
endif()
