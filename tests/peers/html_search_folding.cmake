vw_peer_tool(html_search_folding html Qt6::Core)
vw_peer(html_search_folding html_search_folding.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_search_folding)
