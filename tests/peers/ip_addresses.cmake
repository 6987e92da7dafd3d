vw_peer_tool(ip_addresses network)
vw_peer(ip_addresses ip_addresses.py ${VW_PEER_TOOLS_DIR}/peer_tool_ip_addresses)
