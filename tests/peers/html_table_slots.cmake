vw_peer_tool(html_table_slots html Qt6::Gui)
vw_peer(html_table_slots html_table_slots.py $<TARGET_FILE:peer_tool_html_table_slots>)
