vw_peer_tool(channel_frames communication SOURCES ${PROJECT_SOURCE_DIR}/src/communication/PosteCanalEssai_testsupport.cpp)
vw_peer(channel_frames channel_frames.py ${VW_PEER_TOOLS_DIR}/peer_tool_channel_frames $<TARGET_FILE:serveur_canal_essai>
        ${PROJECT_SOURCE_DIR}/src)
