# Libraries that only some commands need (libcurl for the proxy, libpq, SQLite and libsecret for
# SQL sources) are not linked: each of their exported functions gets a stub in the executable that
# loads the library on its first call (platform/lazy_libraries.cpp), so `corvana render` and the
# other commands never map them or the ~25 libraries they bring along. The stub list is read from
# the library file itself, so a newly used function needs no change here. x86-64 only; elsewhere
# the libraries are linked as usual.
#
# corvana_lazy_library(LIBRARY_FILE OUTPUT): writes OUTPUT, a C++ file whose assembly defines one
# hidden stub per function the library exports, plus one record (address once bound, library
# name, function name) per stub.
function(corvana_lazy_library LIBRARY_FILE OUTPUT)
  get_filename_component(real "${LIBRARY_FILE}" REALPATH)
  execute_process(COMMAND "${CMAKE_READELF}" -d "${real}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed OR NOT dynamic MATCHES "Library soname: \\[([^]]+)\\]")
    message(FATAL_ERROR "No soname in ${real}")
  endif()
  set(soname "${CMAKE_MATCH_1}")
  execute_process(COMMAND "${CMAKE_NM}" -D --defined-only --format=posix "${real}"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot list the functions of ${real}")
  endif()
  string(MAKE_C_IDENTIFIER "${soname}" tag)
  set(stubs "")
  set(records "")
  set(names "")
  set(index 0)
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    # "name[@@VERSION] T address size": functions only (T, W); names with a leading _ are the loader's.
    if(NOT line MATCHES "^([A-Za-z][A-Za-z0-9_]*)(@[^ ]*)? [TW] ")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(record ".L${tag}_${index}")
    string(APPEND stubs
      "\".globl ${name}\\n.hidden ${name}\\n.type ${name}, @function\\n${name}:\\n"
      " movq ${record}(%rip), %r11\\n testq %r11, %r11\\n jz 1f\\n jmpq *%r11\\n"
      "1: leaq ${record}(%rip), %r11\\n jmp corvana_lazy_bind\\n\"\n")
    string(APPEND records "\"${record}: .quad 0, .L${tag}_library, .L${tag}_name_${index}\\n\"\n")
    string(APPEND names "\".L${tag}_name_${index}: .asciz \\\"${name}\\\"\\n\"\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    message(FATAL_ERROR "No functions found in ${real}")
  endif()
  set(content
"// Generated from ${soname} by cmake/LazyLibraries.cmake. Do not edit.
__asm__(
\".text\\n\"
${stubs}\".data\\n.balign 8\\n\"
${records}\".section .rodata\\n\"
\".L${tag}_library: .asciz \\\"${soname}\\\"\\n\"
${names}\".previous\\n\");
")
  # Rewritten only when it changes, so a new configure run does not rebuild it.
  if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" before)
  endif()
  if(NOT before STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
  endif()
endfunction()
