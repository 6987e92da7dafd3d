vw_peer_tool(list_cell_html listsupport Qt6::Widgets)
vw_peer(list_cell_html list_cell_html.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_cell_html)
