vw_peer_tool(html_colours html)
vw_peer(html_colours html_colours.py $<TARGET_FILE:peer_tool_html_colours>)
