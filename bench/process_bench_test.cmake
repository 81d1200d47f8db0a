# The process benchmark on frames of about 50 and 100 members, one run each:
# it finishes, shows every shape at both sizes, beside its exact run, and a
# growth exponent per shape.
execute_process(COMMAND ${BENCH} --cli ${CLI} --sizes 50,100 --repeat 1 --exact
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestro_process_bench failed (${status}):\n${out}\n${err}")
endif()

# shape, bays, storeys, members, seconds, peak MiB, KiB per member
set(number "[0-9]+")
set(decimal "[0-9]+\\.[0-9]+")
foreach(shape wide square tall pinned)
  string(REGEX MATCHALL "\n${shape} +${number} +${number} +${number} +${decimal} +${decimal} +${decimal}" rows "${out}")
  list(LENGTH rows count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two rows for ${shape}, found ${count}:\n${out}")
  endif()
  if(NOT out MATCHES "\n${shape} +${number} -> +${number} +-?${decimal}")
    message(FATAL_ERROR "no growth exponent for ${shape}:\n${out}")
  endif()
endforeach()

# A kestro-cli that fails must fail the benchmark, not give a table.
find_program(false_program false REQUIRED)
execute_process(COMMAND ${BENCH} --cli ${false_program} --sizes 50 --repeat 1 --shapes wide
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "a failing kestro-cli gave a table:\n${out}")
endif()
