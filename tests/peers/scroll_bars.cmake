vw_peer_tool(scroll_bars forms Qt6::Widgets)
vw_peer(scroll_bars scroll_bars.py $<TARGET_FILE:peer_tool_scroll_bars>)
