vw_peer_tool(host_messages sessions_types)
vw_peer(host_messages host_messages.py ${VW_PEER_TOOLS_DIR}/peer_tool_host_messages)
