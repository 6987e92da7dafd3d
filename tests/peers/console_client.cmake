vw_peer_tool(console_client servers)
vw_peer(console_client console_client.py $<TARGET_FILE:peer_tool_console_client>)
