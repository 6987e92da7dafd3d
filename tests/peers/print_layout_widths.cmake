vw_peer_tool(print_layout_widths skinliste Qt6::Widgets)
vw_peer(print_layout_widths print_layout_widths.py ${VW_PEER_TOOLS_DIR}/peer_tool_print_layout_widths)
