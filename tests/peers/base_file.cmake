vw_peer_tool(base_file database_base)
vw_peer(base_file base_file.py ${VW_PEER_TOOLS_DIR}/peer_tool_base_file)
