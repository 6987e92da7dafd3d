vw_peer_tool(secrets security)
vw_peer(secrets secrets.py ${VW_PEER_TOOLS_DIR}/peer_tool_secrets)
