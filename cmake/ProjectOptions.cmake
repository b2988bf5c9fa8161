# Compiler settings shared by every target of the project.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Line tables only: enough for backtraces and gdb's line stepping, a fraction of
# the compile and link cost of full debug information.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)

# mold links the large test and tool executables several times faster than ld.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

add_library(ov_options INTERFACE)
target_compile_options(ov_options INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
target_compile_features(ov_options INTERFACE cxx_std_20)

# Fuzzing build (scripts/fuzz): clang with libFuzzer's coverage, AddressSanitizer
# and UndefinedBehaviorSanitizer on every target.
option(OV_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(OV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OV_FUZZ needs clang (scripts/fuzz sets it)")
  endif()
  target_compile_options(ov_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(ov_options INTERFACE -fsanitize=address,undefined)
endif()

# Sanitized build (scripts/test --sanitize, in build-sanitize/): AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer on every target of the project.
# Undefined behaviour aborts instead of printing and going on.
option(OV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(OV_SANITIZE)
  target_compile_options(ov_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(ov_options INTERFACE -fsanitize=address,undefined)
endif()
