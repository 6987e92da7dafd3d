vw_peer_tool(tab_hover_x11 onglets Qt6::Widgets)
vw_peer(tab_hover_x11 tab_hover_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_tab_hover_x11)
