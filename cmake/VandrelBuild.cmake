# Build conventions shared by every target of the project: the compiler flags,
# one static library per folder of src/, and one test program per call.

option(VANDREL_WERROR "Treat compiler warnings as errors (on in CI)" OFF)

# The flags of our own code, linked by every target instead of set for the
# whole tree, so that third-party code is compiled as its authors meant.
# -ffp-contract=off: no fused multiply-add anywhere, every product and sum is
# rounded as written, so results are the same bits on every machine.
add_library(vandrel_flags INTERFACE)
add_library(vandrel::flags ALIAS vandrel_flags)
target_compile_features(vandrel_flags INTERFACE cxx_std_20)
# -fno-semantic-interposition: our libraries are position-independent for the
# Python module, but they are only ever linked statically, so no call of ours
# needs to stay replaceable at load time and the compiler inlines as before.
target_compile_options(vandrel_flags INTERFACE
  -Wall -Wextra -ffp-contract=off $<$<NOT:$<BOOL:${EMSCRIPTEN}>>:-fno-semantic-interposition>
  $<$<BOOL:${VANDREL_WERROR}>:-Werror>)

# The layers report errors as exceptions, which the WebAssembly build has to
# be told to keep (its default is to abort at a throw): as WebAssembly's own
# exceptions, which cost nothing until one is thrown, where Emscripten's
# older ones route every call that may throw through JavaScript, each step
# of a run included. -msimd128: WebAssembly SIMD, which the model's kernels
# compute with (below). Float-to-integer conversions stay Emscripten's
# default, range-checked ones, which turn a value beyond a 32-bit integer
# into the smallest one as the native programs' processors do; the
# saturating ones (-mnontrapping-fptoint) would not.
if(EMSCRIPTEN)
  target_compile_options(vandrel_flags INTERFACE -fwasm-exceptions -msimd128)
  target_link_options(vandrel_flags INTERFACE -fwasm-exceptions -msimd128)
endif()

# Internal preconditions (VANDREL_ASSERT, platform/assertion.h) are checked in
# Debug builds and, with VANDREL_ASSERTIONS, in every build type: on by
# default where Vandrel is the project being built, so that its developers'
# builds and the tests run with them, whether or not the tests are built.
# -DVANDREL_ASSERTIONS=OFF leaves them out of a Release build.
option(VANDREL_ASSERTIONS "Check internal preconditions in every build type" ${PROJECT_IS_TOP_LEVEL})
target_compile_definitions(vandrel_flags INTERFACE $<$<BOOL:${VANDREL_ASSERTIONS}>:VANDREL_ASSERTIONS>)

# AddressSanitizer and UndefinedBehaviorSanitizer, float-to-integer overflow
# and float division by zero included, every finding ending the program: the
# checks of VANDREL_SANITIZE and VANDREL_FUZZ.
set(VANDREL_SANITIZER_FLAGS
  -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero
  -fno-sanitize-recover=all)

# VANDREL_SANITIZE: our code built with the sanitizers (scripts/sanitize.sh
# runs the whole test suite so). Every program links the sanitizer runtimes,
# those of the test and GUI programs included.
option(VANDREL_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
if(VANDREL_SANITIZE)
  target_compile_options(vandrel_flags INTERFACE ${VANDREL_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${VANDREL_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  # The Python interpreter is not instrumented: a test that loads our module
  # into it has the runtimes loaded first, and leaves leak checking to the
  # C++ tests (the interpreter keeps its own objects alive at exit).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
    OUTPUT_VARIABLE ubsan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(VANDREL_PYTHON_TEST_ENV
    "LD_PRELOAD=${asan_runtime}:${ubsan_runtime}"
    "ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1")
endif()

# VANDREL_FUZZ: the libFuzzer targets of fuzz/ (Clang only), with our code
# instrumented for coverage and built with the sanitizers above
# (scripts/fuzz.sh builds and runs them).
option(VANDREL_FUZZ "Build the libFuzzer targets (needs Clang)" OFF)
if(VANDREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VANDREL_FUZZ needs Clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  target_compile_options(vandrel_flags INTERFACE -fsanitize=fuzzer-no-link ${VANDREL_SANITIZER_FLAGS})
  add_link_options(${VANDREL_SANITIZER_FLAGS})
endif()

# Hardening, as Debian builds the programs it installs: the C library's
# checked forms of memcpy, snprintf and the like wherever a buffer's size is
# known at compile time (they need optimisation, so not in Debug, and the
# sanitizer builds check more than they do), and relocations made read-only
# once the loader has bound every symbol at start. Neither touches a
# computed value.
if(NOT VANDREL_SANITIZE AND NOT VANDREL_FUZZ)
  target_compile_options(vandrel_flags INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
target_link_options(vandrel_flags INTERFACE LINKER:-z,relro,-z,now)

# Google Highway, the one vector abstraction of the model's kernels (see
# src/model/vector_targets.h). Where its library is installed, the kernels
# are compiled for every target Highway offers on the processor family and
# the library tells at run time which ones the processor runs. Without it (a
# WebAssembly build under Emscripten, say) only its headers are needed and a
# kernel is compiled for the one target of the compiler's flags.
add_library(vandrel_highway INTERFACE)
add_library(vandrel::highway ALIAS vandrel_highway)
find_package(hwy CONFIG QUIET)
if(TARGET hwy::hwy AND NOT EMSCRIPTEN)
  target_link_libraries(vandrel_highway INTERFACE hwy::hwy)
elseif(EMSCRIPTEN)
  # The host's headers (Debian's libhwy-dev), outside Emscripten's sysroot:
  # reached through a folder of their own, since putting the host's include
  # directory on the path would let its C library headers shadow the
  # sysroot's.
  find_path(VANDREL_HWY_INCLUDE_DIR hwy/highway.h REQUIRED PATHS /usr/local/include /usr/include
            NO_CMAKE_FIND_ROOT_PATH)
  set(hwy_root "${PROJECT_BINARY_DIR}/highway-headers")
  file(MAKE_DIRECTORY "${hwy_root}")
  file(CREATE_LINK "${VANDREL_HWY_INCLUDE_DIR}/hwy" "${hwy_root}/hwy" SYMBOLIC)
  target_include_directories(vandrel_highway SYSTEM INTERFACE "${hwy_root}")
  target_compile_definitions(vandrel_highway INTERFACE HWY_COMPILE_ONLY_EMU128)
else()
  find_path(VANDREL_HWY_INCLUDE_DIR hwy/highway.h REQUIRED)
  target_include_directories(vandrel_highway SYSTEM INTERFACE "${VANDREL_HWY_INCLUDE_DIR}")
  target_compile_definitions(vandrel_highway INTERFACE HWY_COMPILE_ONLY_STATIC)
endif()
# The WebAssembly build's one target is Highway's emulated one
# (HWY_COMPILE_ONLY_EMU128): the Highway that Debian ships (1.0) has no
# double-precision lanes for WebAssembly SIMD, which the kernels add in, and
# the emulated target's loops over two doubles are what the compiler makes
# WebAssembly SIMD instructions of (-msimd128 above), the same IEEE
# operations lane by lane, so the same bits (src/model/vector_targets.h).

# vandrel_add_library(<target> ALIAS <name> SOURCES <file>...)
#
# A static library of the sources of the calling folder (src/<folder>), with
# the alias vandrel::<name>. Its dependencies are stated by the caller with
# target_link_libraries: PUBLIC for a library its headers include, PRIVATE for
# one only its sources use.
#
# Layering is enforced by the include path. Headers are included by folder
# ("model/neuron.h"), and a library does not put src/ on the include path:
# it puts a directory of its own in the build tree holding one entry, a link
# named after the folder that points at it (<build>/layers/model/model ->
# src/model). A target therefore finds the headers of its own folder and of
# the libraries it links, and nothing else: `#include "views/..."` in
# src/model fails to compile because vandrel::model links no views.
function(vandrel_add_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ALIAS" "SOURCES")
  if(NOT arg_ALIAS OR NOT arg_SOURCES)
    message(FATAL_ERROR "vandrel_add_library(${target}): ALIAS and SOURCES are required")
  endif()
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/layers/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  add_library(${target} STATIC ${arg_SOURCES})
  add_library(vandrel::${arg_ALIAS} ALIAS ${target})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PRIVATE vandrel_flags)
endfunction()

# vandrel_add_test(NAME <program> SOURCES <file>... [LIBS <target>...] [QT])
#
# A test program. Without QT it is a GoogleTest program whose cases ctest
# lists one by one; with QT it is a Qt Test program run as one ctest test on
# the offscreen platform, so no display is needed. Every test program links
# the test helpers (vandrel::test_support) and the project's flags.
function(vandrel_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "QT" "NAME" "SOURCES;LIBS")
  if(NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "vandrel_add_test: NAME and SOURCES are required")
  endif()
  add_executable(${arg_NAME} ${arg_SOURCES})
  target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBS} vandrel::test_support vandrel_flags)
  if(arg_QT)
    set_target_properties(${arg_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${arg_NAME} PRIVATE Qt6::Test)
    add_test(NAME ${arg_NAME} COMMAND ${arg_NAME})
    # One screen of 1600 x 1200, the size of a classroom's desktop, so that
    # every window fits at its actual size.
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/gui/offscreen_screen.json")
  else()
    target_link_libraries(${arg_NAME} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${arg_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
