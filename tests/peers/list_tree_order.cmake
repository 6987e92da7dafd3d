vw_peer_tool(list_tree_order sourceslignes Qt6::Widgets)
vw_peer(list_tree_order list_tree_order.py $<TARGET_FILE:peer_tool_list_tree_order>)
