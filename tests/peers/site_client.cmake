vw_peer_tool(site_client APART configuration SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(site_client site_client.py ${VW_PEER_TOOLS_DIR}/peer_tool_site_client)
