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
  if(VW_UNITY)
    vw_batches(_src ${name} ${ARG_AUTOMOC} ${_src})
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Core)
  target_precompile_headers(${name} REUSE_FROM vw_pch)
  if(VW_UNITY)
    vw_batched_target(${name})
  endif()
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


# vw_batches(<out-var> <target> <automoc> <files>...): what <target> compiles in place of <files>.
# Files share most of their headers: compiled in batches of VW_UNITY_BATCH, each header is parsed
# once per batch instead of once per file. The batches name their files relative to src/, so that
# their text, hence ccache's key, is the same in every clone (CMake's own unity files name them by
# absolute path). Stay apart: headers, files outside src/, the files of VW_UNITY_ALONE and, where
# moc runs (<automoc> true), the files moc must read itself (Q_OBJECT, Q_GADGET or an included
# .moc), since moc reads only the listed sources.
function(vw_batches out target automoc)
  set(_sources)
  set(_lot)
  set(_k 0)
  foreach(f ${ARGN} "")
    if(f)
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${f})
      set(_seul FALSE)
      if(NOT f MATCHES "\\.cpp$" OR _rel MATCHES "^\\.\\./" OR _rel IN_LIST VW_UNITY_ALONE)
        set(_seul TRUE)
      elseif(automoc)
        # moc also reads the header of a listed source's name
        string(REGEX REPLACE "\\.cpp$" ".h" _h ${f})
        foreach(_lu ${f} ${_h})
          if(EXISTS ${_lu})
            file(STRINGS ${_lu} _moc REGEX "Q_OBJECT|Q_GADGET|^#include \"(moc_[^\"]*|[^\"]*\\.moc)\"" LIMIT_COUNT 1)
            if(_moc)
              set(_seul TRUE)
            endif()
          endif()
        endforeach()
      endif()
      if(_seul)
        list(APPEND _sources ${f})
        continue()
      endif()
      list(APPEND _lot ${_rel})
      list(LENGTH _lot _n)
    endif()
    if(_lot AND (NOT f OR _n GREATER_EQUAL VW_UNITY_BATCH))
      # (the tests' batches keep the first line they always had: the same text, the same cache key)
      if(target MATCHES "_tests$")
        set(_texte "// Generated: one batch of the test files of ${target}.\n")
      else()
        set(_texte "// Generated: one batch of the sources of ${target}.\n")
      endif()
      foreach(r ${_lot})
        string(APPEND _texte "#include \"${r}\"\n")
      endforeach()
      set(_fichier ${CMAKE_CURRENT_BINARY_DIR}/${target}_lots/lot_${_k}.cpp)
      file(CONFIGURE OUTPUT ${_fichier} CONTENT "${_texte}")
      list(APPEND _sources ${_fichier})
      set(_lot)
      math(EXPR _k "${_k} + 1")
    endif()
  endforeach()
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# vw_batched_target(<target>): the compile settings of a target built from vw_batches' output.
function(vw_batched_target target)
  # In a batch, g++ takes the included files for headers and warns of every type kept in an
  # anonymous namespace that a class of another file uses; each file still has its own.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # A batch that fails on a name defined twice ends with a hint saying what to do.
  set_target_properties(${target} PROPERTIES
    CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/compile_lot.sh;${CMAKE_CXX_COMPILER_LAUNCHER}")
endfunction()

# Sources (of a library or of a test executable) that define, in their anonymous namespace or as
# statics, a name that another file of the same target also defines: they are compiled alone
# rather than in a batch. A new file that does the same gets a redefinition error in the batch
# build, followed by a hint naming its batch: rename its helper or add the file here.
set(VW_UNITY_ALONE
  # libraries
  serialisation/datetime/SaisieHoraire.cpp
  serialisation/invocation/InfoServiceInvocable.cpp
  serialisation/invocation/ProxyServiceInvocable.cpp
  application/ApplicationVelloria.cpp
  database/base/FichierReseau.cpp
  sessions/delegation/InterpreteurMetadataWsFed.cpp
  sessions/delegation/ParametresDelegationWsFed.cpp
  baseutilisateurs/import/ChampsImportStandard.cpp
  baseutilisateurs/import/ImportAvecRapport.cpp
  baseutilisateurs/import/ViewImportSimulation.cpp
  sessions/login/PreferencesLinguistiques.cpp
  CommunProduits/Affichage/html/GalerieHtmlRoutines.cpp
  CommunProduits/Affichage/html/HtmlBoites.cpp
  CommunProduits/Affichage/html/HtmlLignesTexte.cpp
  CommunProduits/Affichage/html/HtmlMiseEnPage.cpp
  CommunProduits/Affichage/html/HtmlTables.cpp
  CommunProduits/Affichage/boutons/PanelTitre.cpp
  CommunProduits/Affichage/boutons/VWStdCtrls.cpp
  CommunProduits/Affichage/listsupport/GalerieDessinCellules.cpp
  CommunProduits/Affichage/listeselection/ListeSelecEvenements.cpp
  CommunProduits/Affichage/listsupport/DessinCellulesImages.cpp
  CommunProduits/Affichage/listsupport/DessinCellulesTexte.cpp
  CommunProduits/Affichage/skinliste/GalerieLignesBasRecherche.cpp
  CommunProduits/Affichage/skinliste/GalerieSurvolListe.cpp
  CommunProduits/Affichage/listeselection/ListeSelecColonnes.cpp
  CommunProduits/Affichage/listeselection/ListeSelecRemplissage.cpp
  # tests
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
# The fuzz flavour compiles the HTML engine's layout and drawing files alone too: they are built
# without the tracing of comparisons (fuzz/CMakeLists.txt), which a batch could not leave out.
if(VW_BUILD_FUZZ)
  list(APPEND VW_UNITY_ALONE
    CommunProduits/Affichage/html/HtmlEnLigne.cpp
    CommunProduits/Affichage/html/HtmlBlocs.cpp
    CommunProduits/Affichage/html/HtmlDessinBlocs.cpp
    CommunProduits/Affichage/html/HtmlCacheDessin.cpp
    CommunProduits/Affichage/html/HtmlBordures.cpp)
endif()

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
    if(VW_UNITY)
      vw_batches(_sources ${s}_tests "${_automoc}" ${_src})
    endif()
    add_executable(${s}_tests ${_sources})
    target_link_libraries(${s}_tests PRIVATE ${_libs} GTest::gtest GTest::gmock vw_test_main)
    target_compile_definitions(${s}_tests PRIVATE ${_defs})
    target_precompile_headers(${s}_tests REUSE_FROM vw_test_main)
    if(VW_UNITY)
      vw_batched_target(${s}_tests)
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
