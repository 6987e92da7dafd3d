vw_peer_tool(http network)
vw_peer(client_http client_http.py $<TARGET_FILE:peer_tool_http>)
