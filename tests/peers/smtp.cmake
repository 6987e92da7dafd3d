vw_peer_tool(smtp network)
vw_peer(smtp smtp.py $<TARGET_FILE:peer_tool_smtp>)
