vw_peer_tool(http network)
vw_peer(client_http client_http.py ${VW_PEER_TOOLS_DIR}/peer_tool_http)
