vw_peer_tool(html_colours html)
vw_peer(html_colours html_colours.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_colours)
