vw_peer_tool(tcp_services dataservers)
vw_peer(tcp_services tcp_services.py ${VW_PEER_TOOLS_DIR}/peer_tool_tcp_services)
