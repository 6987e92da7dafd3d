vw_peer_tool(activity_x11 application Qt6::Widgets)
vw_peer(activity_x11 activity_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_activity_x11)
