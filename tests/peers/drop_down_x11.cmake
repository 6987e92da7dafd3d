vw_peer_tool(drop_down_x11 dialogues Qt6::Widgets)
vw_peer(drop_down_x11 drop_down_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_drop_down_x11)
