vw_peer_tool(list_column_letters listsupport Qt6::Widgets)
vw_peer(list_column_letters list_column_letters.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_column_letters)
