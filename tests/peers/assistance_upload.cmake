vw_peer_tool(assistance_upload APART configuration SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(assistance_upload assistance_upload.py ${VW_PEER_TOOLS_DIR}/peer_tool_assistance_upload)
