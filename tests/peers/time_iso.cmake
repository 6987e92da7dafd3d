vw_peer_tool(time_iso core)
vw_peer(time_iso time_iso.py ${VW_PEER_TOOLS_DIR}/peer_tool_time_iso)
