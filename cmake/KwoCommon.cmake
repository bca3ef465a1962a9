# Shared build settings of the project's targets.

function(kwo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(KWO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The project's programs allocate through jemalloc, for themselves and every library and module they
# load. A client that keeps a million payees in memory while it reads and drops pages of rows around
# them leaves glibc's heap scattered with free chunks; its searches of them then cost more per row the
# more payees it keeps (the declaration documents of a million payees took 50 s against 3.3 s for
# 100,000), where jemalloc's size classes keep the cost of a row the same.
find_library(KWO_JEMALLOC NAMES jemalloc REQUIRED)

# A program of the project: linked with jemalloc even though it names none of its symbols, since it takes
# the place of malloc, and carrying the settings it starts jemalloc with
# (framework/core/AllocatorSettings.cpp, compiled into each program rather than into a library).
function(kwo_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/framework/core/AllocatorSettings.cpp)
  target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" ${KWO_JEMALLOC}
                                          "-Wl,--pop-state")
  kwo_warnings(${target})
endfunction()

# A static library of code that several deliverables carry (linked into each, never copied).
function(kwo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  kwo_warnings(${name})
endfunction()

# A service or view module: a shared library that exports only its C entry points. DEPENDS names
# everything it needs, and is its link line: scripts/layers (run by the build, below) refuses an include
# of a library the module neither names nor reaches through what it names. The module's manifest (the
# services it provides and needs, outside/ravelin/ModuleManifest.h) is MANIFEST, else "<name>.manifest"
# beside the CMakeLists.txt when there is one; the module carries its text as an export.
function(kwo_module name)
  cmake_parse_arguments(ARG "" "MANIFEST" "SOURCES;DEPENDS;LIBS" ${ARGN})
  if(ARG_LIBS)
    message(FATAL_ERROR "kwo_module(${name}): name what the module needs with DEPENDS")
  endif()
  if(NOT ARG_MANIFEST AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}.manifest)
    set(ARG_MANIFEST ${name}.manifest)
  endif()
  if(ARG_MANIFEST)
    get_filename_component(manifest ${ARG_MANIFEST} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
    file(READ ${manifest} KWO_MANIFEST_TEXT)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/ModuleManifest.cpp.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}_manifest.cpp @ONLY)
    list(APPEND ARG_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${name}_manifest.cpp)
  endif()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kwo_module kwo_module_exports ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                           PREFIX "" )
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  kwo_warnings(${name})
endfunction()

# A program of a tools/ folder that draws or makes files of the tree, run by hand or by the build: it
# lands in tools/ of the build tree and sees the tree's headers. LIBS: what it links. PACKAGES: the
# pkg-config packages it draws with; where one is missing the program is left out, as a machine without
# libxlsxwriter builds everything else. EXCLUDE_FROM_ALL: built only when asked for.
function(kwo_tool name source)
  cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "LIBS;PACKAGES" ${ARGN})
  set(libs ${ARG_LIBS})
  foreach(package ${ARG_PACKAGES})
    string(TOUPPER "KWO_TOOL_${package}" prefix)
    if(NOT TARGET PkgConfig::${prefix})
      pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${package})
      if(NOT ${prefix}_FOUND)
        return()
      endif()
    endif()
    list(APPEND libs PkgConfig::${prefix})
  endforeach()
  if(ARG_EXCLUDE_FROM_ALL)
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    add_executable(${name} ${source})
  endif()
  target_link_libraries(${name} PRIVATE ${libs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  kwo_warnings(${name})
endfunction()

# Screen tests run on the desktop a clerk usually has: one 1440 x 900 screen (the offscreen platform's
# own default is a square of 800).
set(KWO_TEST_SCREEN ${PROJECT_SOURCE_DIR}/ui/kit/tests/screens/desktop-1440x900.json)

# A GoogleTest binary of a subsystem's tests, run by CTest. DEFINES: further definitions it is compiled
# with; PREFIX: put before the names of its tests (for a binary that runs another one's tests again);
# PROPERTIES: further properties of its tests (a label, a time of their own).
function(kwo_test name)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES;LIBS;DEPENDS;DEFINES;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE KWO_STAGE_DIR="${KWO_STAGE_DIR}"
                                             KWO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ${ARG_DEFINES})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  kwo_program(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${ARG_PREFIX}"
                       PROPERTIES ${ARG_PROPERTIES} ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen:configfile=${KWO_TEST_SCREEN};KWO_TEST=1")
endfunction()

# Runs the tests of a test binary that match `filter` once more on each small screen a clerk may have:
# 1280 x 720 and 1366 x 768, at scale 1 and 1.5 (the offscreen platform's screen settings).
function(kwo_test_on_small_screens name filter)
  set(screens ${PROJECT_SOURCE_DIR}/ui/kit/tests/screens)
  foreach(screen small-1280x720 laptop-1366x768)
    foreach(scale 1 1.5)
      add_test(NAME ${name}.${screen}.x${scale} COMMAND ${name} --gtest_filter=${filter})
      set_tests_properties(${name}.${screen}.x${scale} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${screens}/${screen}.json;QT_SCALE_FACTOR=${scale};KWO_TEST=1")
    endforeach()
  endforeach()
endfunction()

# The folder's benchmarks (its bench/ folder). They are built only when asked for by name (scripts/bench
# in build-bench/, or the benchmarks_tiny test's own build step through the target `benchmarks`), never
# by the normal build, and land in bench/ of the build tree rather than beside the staged program.
function(kwo_benchmarks)
  if(NOT KWO_BENCHMARKS)
    return()
  endif()
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_subdirectory(bench EXCLUDE_FROM_ALL)
  set_property(GLOBAL APPEND PROPERTY KWO_BENCHMARK_DIRS ${CMAKE_CURRENT_SOURCE_DIR}/bench)
endfunction()

# A benchmark program of a bench/ folder (see kwo_benchmarks), run by hand: it knows the staged program's
# folder as KWO_STAGE_DIR and links the loader's library. LIBS: what else it links; DEPENDS: what must be
# built and staged before it runs; DEFINES: further definitions it is compiled with.
function(kwo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEPENDS;DEFINES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE KWO_STAGE_DIR="${KWO_STAGE_DIR}" ${ARG_DEFINES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${CMAKE_DL_LIBS})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  kwo_program(${name})
endfunction()

# The target `benchmarks`: every benchmark of the folders that declared theirs (call after them all).
function(kwo_benchmarks_target)
  get_property(dirs GLOBAL PROPERTY KWO_BENCHMARK_DIRS)
  set(all)
  foreach(dir ${dirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endforeach()
  add_custom_target(benchmarks)
  if(all)
    add_dependencies(benchmarks ${all})
  endif()
endfunction()

# Writes one line per library and program of the tree under `dir` to `out`: name, folder (relative to
# the source tree), sources, what it links, what it hands on to those that link it, and the object
# libraries it hands on as sources (whose code counts as its own). scripts/layers reads it to find
# includes of libraries a target does not link.
function(kwo_target_table dir out)
  set(lines "")
  set(dirs ${dir})
  while(dirs)
    list(POP_FRONT dirs current)
    get_property(subdirs DIRECTORY ${current} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${current} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(hands ${target} INTERFACE_LINK_LIBRARIES)
      get_target_property(objects ${target} INTERFACE_SOURCES)
      set(carried "")
      foreach(object ${objects})
        if(object MATCHES "^\\$<TARGET_OBJECTS:([^>]+)>$")
          list(APPEND carried ${CMAKE_MATCH_1})
        endif()
      endforeach()
      foreach(list sources links hands)
        if(NOT ${list})
          set(${list} "")
        endif()
        list(FILTER ${list} EXCLUDE REGEX "^\\$<")
      endforeach()
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${current})
      string(APPEND lines "${target}\t${folder}\t${sources}\t${links}\t${hands}\t${carried}\n")
    endforeach()
  endwhile()
  file(WRITE ${out} "${lines}")
endfunction()
