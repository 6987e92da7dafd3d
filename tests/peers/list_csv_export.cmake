vw_peer_tool(list_csv_export skinliste listsupport Qt6::Widgets)
vw_peer(list_csv_export list_csv_export.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_csv_export)
vw_peer(list_clipboard_x11 list_clipboard_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_csv_export)
