vw_peer_tool(column_chooser dialogues Qt6::Widgets)
vw_peer(column_chooser column_chooser.py ${VW_PEER_TOOLS_DIR}/peer_tool_column_chooser)
