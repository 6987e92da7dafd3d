vw_peer_tool(users_collation users)
vw_peer(users_collation users_collation.py ${VW_PEER_TOOLS_DIR}/peer_tool_users_collation)
