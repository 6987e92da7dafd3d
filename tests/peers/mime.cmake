vw_peer_tool(mime network)
vw_peer(mime mime.py $<TARGET_FILE:peer_tool_mime>)
