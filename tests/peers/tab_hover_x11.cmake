vw_peer_tool(tab_hover_x11 onglets Qt6::Widgets)
vw_peer(tab_hover_x11 tab_hover_x11.py $<TARGET_FILE:peer_tool_tab_hover_x11>)
