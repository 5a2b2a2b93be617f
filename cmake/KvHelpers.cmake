# kv_library(<name> [DEPS <targets>...])
# One static library per source folder: every .cpp/.h/.ui of the folder belongs to it, so a new
# file needs no change here. The folder itself is the include root of its users
# (#include "platform/db/Database.h" from the top, or "Database.h" inside the folder).
function(kv_library name)
  cmake_parse_arguments(KV "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
    ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT _src)
    # A folder whose code has not come yet: only passes its dependencies on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${KV_DEPS})
    return()
  endif()
  # A folder of headers only (the empty placeholder windows) is still a library: its classes
  # need their meta-object code compiled.
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${KV_DEPS})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# kv_test(<name> [DEPS <targets>...])
# One test program per test folder, linked with the shared test support (GoogleTest main with
# an offscreen QApplication, database and program-folder fixtures). Each test case is its own
# ctest test, so ctest -j runs them side by side. Its time limit only ends a test that hangs: a
# busy machine makes the LibreOffice cases take many minutes.
function(kv_test name)
  cmake_parse_arguments(KV "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE kv_testsupport ${KV_DEPS})
  target_compile_options(${name} PRIVATE ${KV_WARNINGS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1800
    DISCOVERY_TIMEOUT 60)
endfunction()
