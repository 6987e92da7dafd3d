vw_peer_tool(list_grid_heights listsupport Qt6::Widgets)
vw_peer(list_grid_heights list_grid_heights.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_grid_heights)
