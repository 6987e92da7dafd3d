vw_peer_tool(progress_text boutons Qt6::Widgets)
vw_peer(progress_text progress_text.py ${VW_PEER_TOOLS_DIR}/peer_tool_progress_text)
