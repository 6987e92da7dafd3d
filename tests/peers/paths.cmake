vw_peer_tool(paths system)
vw_peer(paths paths.py ${VW_PEER_TOOLS_DIR}/peer_tool_paths)
