vw_peer_tool(tcp_echo network)
vw_peer(tcp_echo tcp_echo.py ${VW_PEER_TOOLS_DIR}/peer_tool_tcp_echo)
