vw_peer_tool(tls network)
vw_peer(tls tls.py $<TARGET_FILE:peer_tool_tls>)
