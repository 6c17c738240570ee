# Installs the Python package `vandrel` and its vandrel-<version>.dist-info.
# Run by `cmake --install` and by cpack (include()d by an install(CODE) rule
# of packaging/CMakeLists.txt), so it sees the prefix of the install, not the
# one the build was configured with. It expects:
#
#   vandrel_python           the interpreter the extension was built for
#   vandrel_package_build    the package as the build assembles it (build/python/vandrel)
#   vandrel_extension        the extension's file name in it (_vandrel.cpython-...so)
#   vandrel_metadata         the METADATA configured at build time
#   vandrel_version          the version of the build
#   vandrel_strip            the strip program (used when the install strips)
#   vandrel_write_record     packaging/python/write_record.py
#
# Where the package goes depends on the prefix, so that the Python of that
# prefix finds it without PYTHONPATH:
#   the user's base (~/.local)   that user's site-packages (lib/python3.X/site-packages)
#   /usr/local                   lib/python3.X/dist-packages, as Debian's python3 looks
#   anything else, /usr included lib/python3/dist-packages, Debian's place for
#                                packages of any 3.X (in a prefix of one's own,
#                                put it on PYTHONPATH)

execute_process(
  COMMAND "${vandrel_python}" -c
          "import site, sys; print(site.getuserbase()); print(site.getusersitepackages()); print('%d.%d' % sys.version_info[:2])"
  OUTPUT_VARIABLE python_places OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot ask ${vandrel_python} where its packages go: ${status}")
endif()
string(REPLACE "\n" ";" python_places "${python_places}")
list(GET python_places 0 user_base)
list(GET python_places 1 user_site)
list(GET python_places 2 python_version)

get_filename_component(prefix_real "${CMAKE_INSTALL_PREFIX}" REALPATH)
get_filename_component(user_base_real "${user_base}" REALPATH)
if("$ENV{DESTDIR}" STREQUAL "" AND prefix_real STREQUAL user_base_real)
  file(RELATIVE_PATH site_dir "${user_base}" "${user_site}")
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(site_dir "lib/python${python_version}/dist-packages")
else()
  set(site_dir "lib/python3/dist-packages")
endif()
set(site "${CMAKE_INSTALL_PREFIX}/${site_dir}")

# The package: every file the build put beside the extension (modules,
# stubs, py.typed, ...), but no bytecode an interpreter wrote into the build
# tree, and nothing hidden.
file(INSTALL DESTINATION "${site}" TYPE DIRECTORY FILES "${vandrel_package_build}"
     PATTERN "__pycache__" EXCLUDE
     PATTERN "*.py[co]" EXCLUDE
     PATTERN ".*" EXCLUDE)
set(installed_package "$ENV{DESTDIR}${site}/vandrel")
if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND "${vandrel_strip}" "${installed_package}/${vandrel_extension}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Cannot strip ${installed_package}/${vandrel_extension}")
  endif()
endif()

# The distribution's record, written last: RECORD holds the hash of every
# file as installed (the extension after stripping).
set(dist_info "vandrel-${vandrel_version}.dist-info")
file(INSTALL DESTINATION "${site}/${dist_info}" TYPE FILE FILES "${vandrel_metadata}")
execute_process(
  COMMAND "${vandrel_python}" "${vandrel_write_record}" "$ENV{DESTDIR}${site}" vandrel "${dist_info}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot write ${site}/${dist_info}/RECORD")
endif()
message(STATUS "Installing: ${site}/${dist_info}/RECORD")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${site}/${dist_info}/RECORD")
