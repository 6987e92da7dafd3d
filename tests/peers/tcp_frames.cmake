vw_peer_tool(tcp_frames communication_tcp)
target_sources(peer_tool_tcp_frames PRIVATE ${PROJECT_SOURCE_DIR}/src/communication/PosteCanalEssai_testsupport.cpp
  ${PROJECT_SOURCE_DIR}/src/sessions/tcp/PosteTcpEssai_testsupport.cpp)
vw_peer(tcp_frames tcp_frames.py $<TARGET_FILE:peer_tool_tcp_frames> $<TARGET_FILE:serveur_tcp_essai>)
