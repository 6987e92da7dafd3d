vw_peer_tool(colour_set_names controles Qt6::Widgets)
vw_peer(colour_set_names colour_set_names.py ${VW_PEER_TOOLS_DIR}/peer_tool_colour_set_names)
