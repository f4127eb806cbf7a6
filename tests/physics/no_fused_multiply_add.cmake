# Fails when the simulation library's machine code holds a fused multiply-add instruction.
# Usage: cmake -DOBJDUMP=<objdump> -DLIBRARY=<libphysics.a> -P no_fused_multiply_add.cmake
execute_process(COMMAND ${OBJDUMP} -d ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
string(REGEX MATCH "[ \t]v?fn?m(add|sub)[0-9a-z]*[ \t]" fused "${listing}")
if(fused)
  message(FATAL_ERROR "fused multiply-add in the simulation library: ${fused}")
endif()
