vw_peer_tool(colours drawing)
vw_peer(colours colours.py $<TARGET_FILE:peer_tool_colours>)
