vw_peer_tool(tcp_frames communication_tcp SOURCES ${PROJECT_SOURCE_DIR}/src/communication/PosteCanalEssai_testsupport.cpp
  ${PROJECT_SOURCE_DIR}/src/sessions/tcp/PosteTcpEssai_testsupport.cpp)
vw_peer(tcp_frames tcp_frames.py ${VW_PEER_TOOLS_DIR}/peer_tool_tcp_frames $<TARGET_FILE:serveur_tcp_essai>)
