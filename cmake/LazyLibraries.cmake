# Shared libraries bound on first use (platform/lazy/LazyBinding.h): a program
# that never draws, scans a code or makes a request does not load the drawing
# stack, zbar or libcurl with their dozens of dependencies at start-up.
#
# ov_lazy_link(TARGET LIBRARIES name...): the imported TARGET keeps its
# include folders and flags but links, instead of the libraries, one stub for
# every function listed in cmake/lazy/NAME.symbols. A function missing from a
# list fails the link with an undefined reference: add it to the list.
enable_language(ASM)
add_library(ov_lazy STATIC "${CMAKE_SOURCE_DIR}/platform/lazy/LazyBinding.cpp")
target_include_directories(ov_lazy PUBLIC "${CMAKE_SOURCE_DIR}/platform")
target_link_libraries(ov_lazy PUBLIC ${CMAKE_DL_LIBS})
# The binder also goes into the chat broker's plugin, which the outside broker
# (built without sanitizers) loads: in a sanitized build it stays
# uninstrumented and brings no sanitizer runtime into that module's link.
if(OV_SANITIZE)
  target_compile_options(ov_lazy PRIVATE ${OV_WARNING_FLAGS})
  target_compile_features(ov_lazy PRIVATE cxx_std_20)
else()
  target_link_libraries(ov_lazy PRIVATE ov_options)
endif()
# Position-independent, so that a shared module (the chat broker's plugin) can
# take the stubs too.
set_target_properties(ov_lazy PROPERTIES POSITION_INDEPENDENT_CODE ON)

function(ov_lazy_stubs name)
  set(target ov_lazy_${name})
  string(MAKE_C_IDENTIFIER "${name}" id)
  if(TARGET ${target})
    return()
  endif()
  find_library(OV_LAZY_LIBRARY_${id} NAMES ${name} REQUIRED)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${OV_LAZY_LIBRARY_${id}}"
                  OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed OR NOT dump MATCHES "SONAME +([^\n ]+)")
    message(FATAL_ERROR "no SONAME in ${OV_LAZY_LIBRARY_${id}}")
  endif()
  set(soname "${CMAKE_MATCH_1}")
  set(list_file "${CMAKE_SOURCE_DIR}/cmake/lazy/${name}.symbols")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  file(STRINGS "${list_file}" symbols REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
  list(LENGTH symbols count)

  set(p "ov_lazy_${id}")
  set(slots "") 
  set(names "")
  set(name_list "")
  set(stubs "")
  set(i 0)
  foreach(symbol IN LISTS symbols)
    math(EXPR offset "${i} * 8")
    string(APPEND slots "    .quad ${p}_first_${i}\n")
    string(APPEND names "${p}_name_${i}: .asciz \"${symbol}\"\n")
    string(APPEND name_list "    .quad ${p}_name_${i}\n")
    string(APPEND stubs
      "    .globl ${symbol}\n    .hidden ${symbol}\n    .type ${symbol},@function\n"
      "${symbol}:\n    jmp *(${p}_slots+${offset})(%rip)\n    .size ${symbol}, .-${symbol}\n"
      "${p}_first_${i}:\n    mov $${i}, %r11d\n    lea ${p}_table(%rip), %r10\n    jmp ov_lazy_trampoline\n")
    math(EXPR i "${i} + 1")
  endforeach()
  set(source "${CMAKE_BINARY_DIR}/lazy/${name}.S")
  file(CONFIGURE OUTPUT "${source}" CONTENT
"# Generated from cmake/lazy/${name}.symbols: stubs bound on first use to ${soname}.
    .section .note.GNU-stack,\"\",@progbits
    .section .rodata
${names}${p}_soname: .asciz \"${soname}\"
    .data
    .balign 8
${p}_slots:
${slots}${p}_names:
${name_list}${p}_table:
    .quad ${p}_soname
    .quad ${p}_names
    .quad ${p}_slots
    .quad ${count}
    .quad 0
    .text
${stubs}" @ONLY)
  add_library(${target} STATIC "${source}")
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set_source_files_properties("${source}" PROPERTIES LANGUAGE ASM)
  target_link_libraries(${target} PUBLIC ov_lazy)
endfunction()

function(ov_lazy_link imported)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  set(links "")
  foreach(name IN LISTS ARG_LIBRARIES)
    ov_lazy_stubs(${name})
    list(APPEND links ov_lazy_${name})
  endforeach()
  set_property(TARGET ${imported} PROPERTY INTERFACE_LINK_LIBRARIES ${links})
  set_property(TARGET ${imported} PROPERTY INTERFACE_LINK_OPTIONS "")
endfunction()

# ov_lazy_link_as_needed(TARGET LIBRARIES name...): like ov_lazy_link, but the
# libraries stay on the link line behind the stubs, needed only when a program
# calls a function that is not listed (a test's TLS server, say). The
# simulator binds them on first use; a program that calls more keeps them
# linked, and its stubs bind to the same loaded copy.
function(ov_lazy_link_as_needed imported)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  get_property(original TARGET ${imported} PROPERTY INTERFACE_LINK_LIBRARIES)
  set(links "")
  foreach(name IN LISTS ARG_LIBRARIES)
    ov_lazy_stubs(${name})
    list(APPEND links ov_lazy_${name})
  endforeach()
  foreach(library IN LISTS original)
    list(APPEND links "$<LINK_LIBRARY:OV_AS_NEEDED,${library}>")
  endforeach()
  set_property(TARGET ${imported} PROPERTY INTERFACE_LINK_LIBRARIES ${links})
endfunction()
set(CMAKE_LINK_LIBRARY_USING_OV_AS_NEEDED "LINKER:--push-state,--as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_OV_AS_NEEDED_SUPPORTED TRUE)
