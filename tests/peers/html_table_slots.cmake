vw_peer_tool(html_table_slots html Qt6::Gui)
vw_peer(html_table_slots html_table_slots.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_table_slots)
