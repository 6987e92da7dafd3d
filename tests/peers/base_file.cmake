vw_peer_tool(base_file database_base)
vw_peer(base_file base_file.py $<TARGET_FILE:peer_tool_base_file>)
