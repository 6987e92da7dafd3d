vw_peer_tool(admin_errors sessions_types)
vw_peer(admin_errors admin_errors.py ${VW_PEER_TOOLS_DIR}/peer_tool_admin_errors)
