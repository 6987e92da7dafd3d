vw_peer_tool(colour_picker dialogues)
vw_peer(colour_picker colour_picker.py $<TARGET_FILE:peer_tool_colour_picker>)
