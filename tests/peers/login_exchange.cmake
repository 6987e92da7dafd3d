vw_peer_tool(login_exchange servers)
vw_peer(login_exchange login_exchange.py ${VW_PEER_TOOLS_DIR}/peer_tool_login_exchange)
