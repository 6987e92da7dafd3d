vw_peer_tool(html_listings boutons Qt6::Widgets)
vw_peer(html_listings html_listings.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_listings)
