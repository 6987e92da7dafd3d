vw_peer_tool(html_listings boutons Qt6::Widgets)
vw_peer(html_listings html_listings.py $<TARGET_FILE:peer_tool_html_listings>)
