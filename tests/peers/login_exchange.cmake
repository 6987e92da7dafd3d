vw_peer_tool(login_exchange servers)
vw_peer(login_exchange login_exchange.py $<TARGET_FILE:peer_tool_login_exchange>)
