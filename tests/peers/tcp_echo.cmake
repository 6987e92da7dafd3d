vw_peer_tool(tcp_echo network)
vw_peer(tcp_echo tcp_echo.py $<TARGET_FILE:peer_tool_tcp_echo>)
