vw_peer_tool(scroll_bars forms Qt6::Widgets)
vw_peer(scroll_bars scroll_bars.py ${VW_PEER_TOOLS_DIR}/peer_tool_scroll_bars)
