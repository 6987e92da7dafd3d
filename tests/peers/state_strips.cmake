vw_peer_tool(state_strips drawing)
vw_peer(state_strips state_strips.py $<TARGET_FILE:peer_tool_state_strips>)
