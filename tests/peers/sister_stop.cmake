vw_peer_tool(sister_stop fenetres)
vw_peer(sister_stop sister_stop.py $<TARGET_FILE:peer_tool_sister_stop>)
