vw_peer_tool(text text)
vw_peer(text text.py $<TARGET_FILE:peer_tool_text>)
