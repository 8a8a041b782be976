# Build helpers shared by every subsystem: the two kinds of library (logic
# without a display, UI above it) and the registration of each subsystem's
# tests with CTest.

find_program(WX_CONFIG NAMES wx-config REQUIRED)
if(PENWICK_BUILD_TESTS)
  include(GoogleTest)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)

function(_penwick_wx_flags out_cflags out_libs components)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${components}
                  OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${components}
                  OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  set(${out_cflags} ${cflags} PARENT_SCOPE)
  set(${out_libs} ${libs} PARENT_SCOPE)
endfunction()

# wx_logic: wxWidgets' base and XML libraries only. Logic libraries compile
# with wxUSE_GUI=0, which turns every GUI class off, so a GUI include in them
# fails to compile, and the missing GUI libraries make any GUI symbol fail to
# link. The definition stays private so UI code that uses them is unaffected.
_penwick_wx_flags(_wx_logic_cflags _wx_logic_libs "base,xml")
add_library(wx_logic INTERFACE)
target_compile_options(wx_logic INTERFACE ${_wx_logic_cflags})
target_link_libraries(wx_logic INTERFACE ${_wx_logic_libs})

# wx_gui: the whole toolkit plus GTK for the few native calls of platform/.
_penwick_wx_flags(_wx_gui_cflags _wx_gui_libs "core,base,xml,html")
add_library(wx_gui INTERFACE)
target_compile_options(wx_gui INTERFACE ${_wx_gui_cflags})
target_link_libraries(wx_gui INTERFACE ${_wx_gui_libs} PkgConfig::GTK3)

# penwick_logic_library(<name> SOURCES ... [DEPS ...])
function(penwick_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC wx_logic ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE wxUSE_GUI=0)
endfunction()

# penwick_ui_library(<name> SOURCES ... [DEPS ...])
function(penwick_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC wx_gui ${ARG_DEPS})
endfunction()

# penwick_add_tests(<subsystem> [DEPS ...] [GUI_DEPS ...])
# Builds the tests/*_test.cpp of the calling folder into <subsystem>_tests
# (headless: only wx's base library is started) and tests/*_gui_test.cpp into
# <subsystem>_gui_tests (the toolkit is started on the display; xvfb-run in
# tests), and registers their cases with CTest. Every test process runs
# against a fresh temporary home. Does nothing unless PENWICK_BUILD_TESTS is on.
function(penwick_add_tests subsystem)
  if(NOT PENWICK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;GUI_DEPS" ${ARGN})
  file(GLOB all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_gui_test.cpp)
  set(headless_sources ${all_sources})
  if(gui_sources)
    list(REMOVE_ITEM headless_sources ${gui_sources})
  endif()
  if(headless_sources)
    _penwick_test_program(${subsystem}_tests penwick_test_main "${headless_sources}" "${ARG_DEPS}" "")
  endif()
  if(gui_sources)
    # GUI tests share one display; they run one at a time.
    _penwick_test_program(${subsystem}_gui_tests penwick_gui_test_main "${gui_sources}"
                          "${ARG_GUI_DEPS}" "RESOURCE_LOCK;display")
  endif()
endfunction()

function(_penwick_test_program target main sources deps extra_properties)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${deps} ${main} GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    PENWICK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    PENWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PENWICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX "${target}."
                       PROPERTIES TIMEOUT 120 ${extra_properties})
endfunction()
