vw_peer_tool(security security)
vw_peer(security security.py $<TARGET_FILE:peer_tool_security>)
