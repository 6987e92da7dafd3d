# Read by ctest before it runs the tests (see vw_test_executables): one test per suite of a
# gtest executable, run as --gtest_filter=<suite>.*. Starting an executable of the sanitizer
# build costs more than most of its tests, so a process per suite rather than per test.
# Set by the including file: _exe, _prefixe (names the tests <prefixe>.<suite>), _liste (cache
# of the executable's list), _repertoire (working folder), _delai (time-out of a suite, s).
function(vw_suites_gtest)
  if(NOT EXISTS "${_liste}" OR "${_exe}" IS_NEWER_THAN "${_liste}")
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND "${_exe}" --gtest_list_tests
                    WORKING_DIRECTORY "${_repertoire}" TIMEOUT 300
                    OUTPUT_VARIABLE _sortie ERROR_VARIABLE _erreurs RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      # A test that fails says why, instead of tests that silently vanish.
      add_test("${_prefixe}.ListeDesTests" "${_exe}" --gtest_list_tests)
      file(REMOVE "${_liste}")
      return()
    endif()
    file(WRITE "${_liste}" "${_sortie}")
  else()
    file(READ "${_liste}" _sortie)
  endif()
  string(REPLACE "\n" ";" _lignes "${_sortie}")
  foreach(_ligne IN LISTS _lignes)
    if(_ligne MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\.")
      set(_suite "${CMAKE_MATCH_1}")
      add_test("${_prefixe}.${_suite}" "${_exe}" "--gtest_filter=${_suite}.*")
      set_tests_properties("${_prefixe}.${_suite}" PROPERTIES
        WORKING_DIRECTORY "${_repertoire}" TIMEOUT ${_delai}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
      # Run side by side on a machine where nothing ran before, the TCP client's identification
      # failed about one time in two while the unlock cases ran (cause not found yet): never together.
      if(_suite MATCHES "^(ClientTcp|DeverrouillageServeur)$")
        set_tests_properties("${_prefixe}.${_suite}" PROPERTIES RESOURCE_LOCK identification_serveur_essai)
      endif()
    endif()
  endforeach()
endfunction()
vw_suites_gtest()
