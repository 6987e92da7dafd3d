vw_peer_tool(courrier_assistance APART assistancemail Qt6::Widgets SOURCES ${PROJECT_SOURCE_DIR}/src/application/IdentiteEssai_testsupport.cpp)
vw_peer(courrier_assistance courrier_assistance.py ${VW_PEER_TOOLS_DIR}/peer_tool_courrier_assistance)
