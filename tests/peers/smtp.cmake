vw_peer_tool(smtp network)
vw_peer(smtp smtp.py ${VW_PEER_TOOLS_DIR}/peer_tool_smtp)
