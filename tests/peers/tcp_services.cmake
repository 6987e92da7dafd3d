vw_peer_tool(tcp_services dataservers)
vw_peer(tcp_services tcp_services.py $<TARGET_FILE:peer_tool_tcp_services>)
