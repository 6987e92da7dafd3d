vw_peer_tool(tls network)
vw_peer(tls tls.py ${VW_PEER_TOOLS_DIR}/peer_tool_tls)
