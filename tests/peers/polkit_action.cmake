vw_peer(polkit_action polkit_action.py ${CMAKE_BINARY_DIR}/polkit/fr.velloriaworks.console-admin.policy ${VW_EXECUTABLE_INSTALLE})
