vw_peer_tool(admin_errors sessions_types)
vw_peer(admin_errors admin_errors.py $<TARGET_FILE:peer_tool_admin_errors>)
