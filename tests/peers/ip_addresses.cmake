vw_peer_tool(ip_addresses network)
vw_peer(ip_addresses ip_addresses.py $<TARGET_FILE:peer_tool_ip_addresses>)
