vw_peer_tool(admin_distance application)
vw_peer(admin_distance admin_distance.py ${VW_PEER_TOOLS_DIR}/peer_tool_admin_distance)
