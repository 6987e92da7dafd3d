vw_peer_tool(host_messages sessions_types)
vw_peer(host_messages host_messages.py $<TARGET_FILE:peer_tool_host_messages>)
