vw_peer_tool(list_widening listsupport Qt6::Widgets)
vw_peer(list_widening list_widening.py $<TARGET_FILE:peer_tool_list_widening>)
