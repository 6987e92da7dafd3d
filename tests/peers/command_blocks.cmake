vw_peer_tool(command_blocks database_base)
vw_peer(command_blocks command_blocks.py ${VW_PEER_TOOLS_DIR}/peer_tool_command_blocks)
