vw_peer_tool(rapport_erreur APART configuration SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(rapport_erreur rapport_erreur.py ${VW_PEER_TOOLS_DIR}/peer_tool_rapport_erreur)
