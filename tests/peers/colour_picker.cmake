vw_peer_tool(colour_picker dialogues)
vw_peer(colour_picker colour_picker.py ${VW_PEER_TOOLS_DIR}/peer_tool_colour_picker)
