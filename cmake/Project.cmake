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

# Test files that define, in their anonymous namespace, a name that another test file of the same
# executable also defines: they are compiled alone rather than in a batch. A new test file that
# does the same gets a redefinition error in the batch build: rename its helper or add it here.
set(VW_UNITY_ALONE
  platform/SocketPair_test.cpp
  core/containers/AllocateurParBloc_test.cpp
  serialisation/ObjetSerialisable_test.cpp
  serialisation/SauvegardeurTLV_test.cpp
  serialisation/formateurs/FormateurTexte_test.cpp
  serialisation/invocation/GestionnaireReponsesServicesInvocables_test.cpp
  serialisation/xml/SauvegardeurXML_test.cpp
  network/SequenceurCommunication_test.cpp
  communication/GestionnaireInterlocuteurs_test.cpp
  communication/GestionnaireInvocateursMultiplesCS_test.cpp
  communication/Interlocuteur_test.cpp
  communication/InvocateurMultiple_test.cpp
  communication/InvocateursInterlocuteur_test.cpp
  communication/MessagesInterlocuteur_test.cpp
  communication/RoutageInterlocuteur_test.cpp
  application/ApplicationVelloriaVcl_test.cpp
  database/IndexXi_test.cpp
  database/TransactionsXi_test.cpp
  CommunProduits/Affichage/drawing/Draw6Etats_test.cpp
  CommunProduits/Affichage/drawing/Marques_test.cpp
  CommunProduits/Affichage/drawing/OrnaFontCodes_test.cpp
  CommunProduits/Affichage/drawing/GalerieFormes_testsupport.cpp
  CommunProduits/Affichage/html/HtmlBordures_test.cpp
  CommunProduits/Affichage/forms/VWMerePatience_test.cpp
  CommunProduits/Affichage/dialogues/PatienceInterlocuteur_test.cpp
  CommunProduits/Affichage/html/HtmlContent_test.cpp
  CommunProduits/Affichage/html/HtmlDocument_test.cpp
  CommunProduits/Affichage/html/HtmlRequetes_test.cpp
  CommunProduits/Affichage/html/HtmlTables_test.cpp
  CommunProduits/Affichage/html/VWHTMLUtils_test.cpp
  CommunProduits/Affichage/graphiques/PieLegend_test.cpp
  CommunProduits/Affichage/conteneurs/VWSkinPanel_test.cpp
)

# One test executable per subsystem, from what its folders declared.
function(vw_test_executables)
  get_property(_subsystems GLOBAL PROPERTY VW_TEST_SUBSYSTEMS)
  list(REMOVE_DUPLICATES _subsystems)
  foreach(s ${_subsystems})
    get_property(_src GLOBAL PROPERTY VW_TEST_SRC_${s})
    get_property(_libs GLOBAL PROPERTY VW_TEST_LIBS_${s})
    get_property(_defs GLOBAL PROPERTY VW_TEST_DEFS_${s})
    get_property(_automoc GLOBAL PROPERTY VW_TEST_AUTOMOC_${s})
    set(_sources ${_src})
    if(VW_UNITY_TESTS AND NOT _automoc)
      # Test files share most of their headers: compiled in batches, each header is parsed once
      # per batch instead of once per file. The batches name their files relative to src/, so
      # that their text, hence ccache's key, is the same in every clone (CMake's own unity files
      # name them by absolute path). moc reads only listed sources: no batches where it runs.
      set(_sources)
      set(_lot)
      set(_k 0)
      foreach(f ${_src} "")
        if(f)
          file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${f})
          if(_rel IN_LIST VW_UNITY_ALONE)
            list(APPEND _sources ${f})
            continue()
          endif()
          list(APPEND _lot ${_rel})
          list(LENGTH _lot _n)
        endif()
        if(_lot AND (NOT f OR _n GREATER_EQUAL VW_UNITY_BATCH))
          set(_texte "// Generated: one batch of the test files of ${s}_tests.\n")
          foreach(r ${_lot})
            string(APPEND _texte "#include \"${r}\"\n")
          endforeach()
          set(_fichier ${CMAKE_CURRENT_BINARY_DIR}/${s}_tests_lots/lot_${_k}.cpp)
          file(CONFIGURE OUTPUT ${_fichier} CONTENT "${_texte}")
          list(APPEND _sources ${_fichier})
          set(_lot)
          math(EXPR _k "${_k} + 1")
        endif()
      endforeach()
    endif()
    add_executable(${s}_tests ${_sources})
    target_link_libraries(${s}_tests PRIVATE ${_libs} GTest::gtest GTest::gmock vw_test_main)
    target_compile_definitions(${s}_tests PRIVATE ${_defs})
    target_precompile_headers(${s}_tests REUSE_FROM vw_test_main)
    if(VW_UNITY_TESTS AND NOT _automoc)
      # In a batch, g++ takes the included files for headers and warns of every fixture kept in an
      # anonymous namespace; each file still has its own.
      target_compile_options(${s}_tests PRIVATE -Wno-subobject-linkage)
    endif()
    if(_automoc)
      set_target_properties(${s}_tests PROPERTIES AUTOMOC ON)
    endif()
    # ctest lists the suites of the executable when it starts (cmake/SuitesGTest.cmake).
    set(_inclus ${CMAKE_CURRENT_BINARY_DIR}/${s}_tests_suites.cmake)
    file(GENERATE OUTPUT ${_inclus} CONTENT
"set(_exe \"$<TARGET_FILE:${s}_tests>\")
set(_prefixe \"${s}\")
set(_liste \"${CMAKE_CURRENT_BINARY_DIR}/${s}_tests_suites.txt\")
set(_repertoire \"${CMAKE_CURRENT_BINARY_DIR}\")
set(_delai 300)
include(\"${PROJECT_SOURCE_DIR}/cmake/SuitesGTest.cmake\")
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_inclus})
  endforeach()
endfunction()
