vw_peer_tool(list_widening listsupport Qt6::Widgets)
vw_peer(list_widening list_widening.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_widening)
