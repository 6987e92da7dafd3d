vw_peer_tool(data_blocks database_base)
vw_peer(data_blocks data_blocks.py ${VW_PEER_TOOLS_DIR}/peer_tool_data_blocks)
