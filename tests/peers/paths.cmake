vw_peer_tool(paths system)
vw_peer(paths paths.py $<TARGET_FILE:peer_tool_paths>)
