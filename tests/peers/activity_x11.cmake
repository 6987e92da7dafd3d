vw_peer_tool(activity_x11 application Qt6::Widgets)
vw_peer(activity_x11 activity_x11.py $<TARGET_FILE:peer_tool_activity_x11>)
