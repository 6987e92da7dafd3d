vw_peer_tool(time_iso core)
vw_peer(time_iso time_iso.py $<TARGET_FILE:peer_tool_time_iso>)
