# The command benchmark on frames of about 30 and 60 members, one run each:
# every command succeeds at both sizes and has a growth exponent.
execute_process(COMMAND ${BENCH} --cli ${CLI} --sizes 30,60 --repeat 1 --list-jobs 3
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestro_commands_bench failed (${status}):\n${out}\n${err}")
endif()

set(number "[0-9]+")
set(decimal "[0-9]+\\.[0-9]+")
foreach(command "generate" "export" "import" "check" "calc --report" "calc --report --pdf" "calc --sheet" "view"
                "draw --plot 1 --svg" "draw --plot 3 --svg" "draw --plot 3 --dxf" "draw --plot 3 --pdf"
                "draw --plot 3 --png" "draw --plot 3 --json")
  string(REGEX MATCHALL "\n${command} +${number} +${decimal} +${decimal}" rows "${out}")
  list(LENGTH rows count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two rows for ${command}, found ${count}:\n${out}")
  endif()
  if(NOT out MATCHES "\n${command} +${number} -> +${number} +-?${decimal}")
    message(FATAL_ERROR "no growth exponent for ${command}:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "\nlist \\(3 jobs\\) +${number} +${decimal}")
  message(FATAL_ERROR "no row for list:\n${out}")
endif()
