vw_peer_tool(envoi_smtp mail)
vw_peer(envoi_smtp envoi_smtp.py ${VW_PEER_TOOLS_DIR}/peer_tool_envoi_smtp)
