vw_peer_tool(colours drawing)
vw_peer(colours colours.py ${VW_PEER_TOOLS_DIR}/peer_tool_colours)
