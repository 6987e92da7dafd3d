vw_peer_tool(jetons_oauth APART parametresmail SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(jetons_oauth jetons_oauth.py ${VW_PEER_TOOLS_DIR}/peer_tool_jetons_oauth)
