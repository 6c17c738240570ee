# Proves the layering holds: with the include path each library compiles
# with, a header of its own folder is found and a header of every layer above
# it (or of another shell) is not. Run by ctest as
#   cmake -DCXX=<compiler> -DSRC=<src dir> -DWORK=<scratch dir>
#         -DINC_<folder>=<dir>|<dir>... -P check_layering.cmake
# for each folder in LAYERS (<folder>|<folder>..., from the bottom up).

cmake_minimum_required(VERSION 3.25)

set(above_platform model views archive app batch gui python)
set(above_model views archive app batch gui python)
set(above_views archive app batch gui python)
set(above_archive app batch gui python)
set(above_app batch gui python)
set(above_batch gui python)
set(above_gui batch python)
set(above_python batch gui)

# One header of a folder, whichever sorts first.
function(some_header folder out)
  file(GLOB headers RELATIVE "${SRC}" "${SRC}/${folder}/*.h")
  list(SORT headers)
  list(GET headers 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# Whether `#include "<header>"` finds the header with the include path of
# folder (what the header includes in turn does not matter here).
function(reaches folder header out)
  string(REPLACE "|" ";" dirs "${INC_${folder}}")
  set(flags)
  foreach(d IN LISTS dirs)
    list(APPEND flags "-I${d}")
  endforeach()
  set(probe "${WORK}/probe_${folder}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND "${CXX}" -std=c++20 -fPIC -E ${flags} "${probe}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  string(FIND "${err}" "${header}: No such file" gcc_missing)    # GCC's words
  string(FIND "${err}" "'${header}' file not found" clang_missing)  # Clang's
  if(gcc_missing EQUAL -1 AND clang_missing EQUAL -1)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "|" ";" LAYERS "${LAYERS}")
file(MAKE_DIRECTORY "${WORK}")
set(failures 0)
foreach(folder IN LISTS LAYERS)
  some_header(${folder} own)
  reaches(${folder} "${own}" ok)
  if(NOT ok)
    message(SEND_ERROR "${folder} does not find its own header ${own}")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(higher IN LISTS above_${folder})
    some_header(${higher} header)
    reaches(${folder} "${header}" ok)
    if(ok)
      message(SEND_ERROR "${folder} can include ${header}, a header of a layer above it")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures EQUAL 0)
  message(STATUS "layering holds for: ${LAYERS}")
endif()
