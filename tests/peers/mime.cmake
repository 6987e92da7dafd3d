vw_peer_tool(mime network)
vw_peer(mime mime.py ${VW_PEER_TOOLS_DIR}/peer_tool_mime)
