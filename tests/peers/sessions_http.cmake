vw_peer_tool(sessions_http APART configuration SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(sessions_http sessions_http.py ${VW_PEER_TOOLS_DIR}/peer_tool_sessions_http)
