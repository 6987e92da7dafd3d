vw_peer_tool(secrets security)
vw_peer(secrets secrets.py $<TARGET_FILE:peer_tool_secrets>)
