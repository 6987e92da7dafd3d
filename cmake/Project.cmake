# The one precompiled header of the libraries, built once here and reused by each of them.
# REUSE_FROM needs the same compile flags on both sides, so vw_pch takes only what every library
# has (Qt6::Core: its definition, its include folders, -fPIC); a library may add definitions
# that these headers never read (QT_GUI_LIB). A mismatch shows as -Winvalid-pch (an error with
# VW_WERROR). The test executables reuse vw_test_main's, which adds GoogleTest.
set(VW_PCH_HEADERS <QString> <QByteArray> <QList> <QHash> <vector> <string> <memory>)
add_library(vw_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/SharedPch.cpp)
target_link_libraries(vw_pch PRIVATE Qt6::Core)
target_precompile_headers(vw_pch PRIVATE ${VW_PCH_HEADERS})

# vw_library(<name> [AUTOMOC] [SUBSYSTEM <s>] [DEPS <targets>...] [TEST_DEPS <targets>...]
#            [TEST_DEFINITIONS <defs>...])
# One static library from the folder's sources. Its *_test.cpp files go into the test
# executable of its subsystem (<s>_tests, <s> defaulting to the library's name), which
# vw_test_executables() makes once every folder has been read. AUTOMOC runs moc on the
# library and on its subsystem's tests, for a folder whose classes declare Q_OBJECT (moc is off
# everywhere else).
function(vw_library name)
  cmake_parse_arguments(ARG "AUTOMOC" "SUBSYSTEM" "DEPS;TEST_DEPS;TEST_DEFINITIONS" ${ARGN})
  if(NOT ARG_SUBSYSTEM)
    set(ARG_SUBSYSTEM ${name})
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _testsupport CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_testsupport.cpp)
  list(REMOVE_ITEM _src ${_tests} ${_testsupport} "")
  if(NOT _src)
    return()   # folder not started yet
  endif()
  set_property(GLOBAL APPEND PROPERTY VW_LIBS ${name})
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Core)
  target_precompile_headers(${name} REUSE_FROM vw_pch)
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(VW_BUILD_TESTS AND _tests)
    set_property(GLOBAL APPEND PROPERTY VW_TEST_SUBSYSTEMS ${ARG_SUBSYSTEM})
    set_property(GLOBAL APPEND PROPERTY VW_TEST_SRC_${ARG_SUBSYSTEM} ${_tests} ${_testsupport})
    set_property(GLOBAL APPEND PROPERTY VW_TEST_LIBS_${ARG_SUBSYSTEM} ${name} ${ARG_TEST_DEPS})
    set_property(GLOBAL APPEND PROPERTY VW_TEST_DEFS_${ARG_SUBSYSTEM} ${ARG_TEST_DEFINITIONS})
    if(ARG_AUTOMOC)
      set_property(GLOBAL PROPERTY VW_TEST_AUTOMOC_${ARG_SUBSYSTEM} ON)
    endif()
  endif()
endfunction()

# One test executable per subsystem, from what its folders declared.
function(vw_test_executables)
  get_property(_subsystems GLOBAL PROPERTY VW_TEST_SUBSYSTEMS)
  list(REMOVE_DUPLICATES _subsystems)
  foreach(s ${_subsystems})
    get_property(_src GLOBAL PROPERTY VW_TEST_SRC_${s})
    get_property(_libs GLOBAL PROPERTY VW_TEST_LIBS_${s})
    get_property(_defs GLOBAL PROPERTY VW_TEST_DEFS_${s})
    get_property(_automoc GLOBAL PROPERTY VW_TEST_AUTOMOC_${s})
    add_executable(${s}_tests ${_src})
    target_link_libraries(${s}_tests PRIVATE ${_libs} GTest::gtest GTest::gmock vw_test_main)
    target_compile_definitions(${s}_tests PRIVATE ${_defs})
    target_precompile_headers(${s}_tests REUSE_FROM vw_test_main)
    if(_automoc)
      set_target_properties(${s}_tests PROPERTIES AUTOMOC ON)
    endif()
    gtest_discover_tests(${s}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
endfunction()
