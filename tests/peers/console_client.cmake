vw_peer_tool(console_client servers)
vw_peer(console_client console_client.py ${VW_PEER_TOOLS_DIR}/peer_tool_console_client)
