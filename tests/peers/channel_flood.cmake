vw_peer(channel_flood channel_flood.py ${VW_PEER_TOOLS_DIR}/peer_tool_channel_frames $<TARGET_FILE:serveur_canal_essai>
        ${PROJECT_SOURCE_DIR}/src)
