vw_peer_tool(command_blocks database_base)
vw_peer(command_blocks command_blocks.py $<TARGET_FILE:peer_tool_command_blocks>)
