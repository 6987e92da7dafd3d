vw_peer_tool(channel_frames communication)
target_sources(peer_tool_channel_frames PRIVATE ${PROJECT_SOURCE_DIR}/src/communication/PosteCanalEssai_testsupport.cpp)
vw_peer(channel_frames channel_frames.py $<TARGET_FILE:peer_tool_channel_frames> $<TARGET_FILE:serveur_canal_essai>
        ${PROJECT_SOURCE_DIR}/src)
