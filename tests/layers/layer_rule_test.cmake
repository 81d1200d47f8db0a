# The layer rule at configure time: a tree whose model includes the analysis
# (an include running upward) must fail to configure, naming the file and the
# rule; the same tree with the include running downward configures.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src/model ${WORK}/src/analysis)
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(layer_rule_probe NONE)
include(${RULES})
kestro_check_layer_includes(\${CMAKE_CURRENT_SOURCE_DIR}/src)
")
file(WRITE ${WORK}/src/analysis/Stage.h "#pragma once\n#include \"model/Job.h\"\n")

function(configure_probe result_var output_var)
  file(REMOVE_RECURSE ${WORK}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${status} PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/src/model/Job.h "#pragma once\n#include <vector>\n")
configure_probe(status output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a tree that keeps the rule failed to configure:\n${output}")
endif()

file(WRITE ${WORK}/src/model/Job.h "#pragma once\n#include \"analysis/Stage.h\"\n")
configure_probe(status output)
if(status EQUAL 0)
  message(FATAL_ERROR "an upward include configured without an error")
endif()
string(REPLACE "\n" " " flat "${output}")
if(NOT flat MATCHES "model/Job.h +includes +\"analysis/Stage.h\"; +model +may +include +only +model")
  message(FATAL_ERROR "the failure does not name the file and the rule:\n${output}")
endif()

file(WRITE ${WORK}/src/model/Job.h "#pragma once\n#include <QString>\n")
configure_probe(status output)
if(status EQUAL 0 OR NOT output MATCHES "Qt header")
  message(FATAL_ERROR "a Qt include outside a qt/ folder was not refused:\n${output}")
endif()

# A rule wider than what its layer includes is refused: here analysis may
# include dialogs as well, and includes only the model.
file(WRITE ${WORK}/src/model/Job.h "#pragma once\n#include <vector>\n")
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(layer_rule_probe NONE)
include(${RULES})
set(KESTRO_LAYER_RULE_analysis model dialogs)
kestro_check_layer_includes(\${CMAKE_CURRENT_SOURCE_DIR}/src)
")
configure_probe(status output)
string(REPLACE "\n" " " flat "${output}")
if(status EQUAL 0 OR NOT flat MATCHES "analysis +may +include +dialogs +but +includes +nothing +of +it")
  message(FATAL_ERROR "a rule wider than the includes was not refused:\n${output}")
endif()
