vw_peer_tool(list_tree_order sourceslignes Qt6::Widgets)
vw_peer(list_tree_order list_tree_order.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_tree_order)
