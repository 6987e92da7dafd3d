vw_peer_tool(list_display_order tablesaff)
vw_peer(list_display_order list_display_order.py $<TARGET_FILE:peer_tool_list_display_order>)
