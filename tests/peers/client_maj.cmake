vw_peer_tool(client_maj APART miseajour communication SOURCES ${PROJECT_SOURCE_DIR}/src/communication/PosteCanalEssai_testsupport.cpp)
vw_peer(client_maj client_maj.py ${VW_PEER_TOOLS_DIR}/peer_tool_client_maj)
