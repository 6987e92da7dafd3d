vw_peer_tool(urls network)
vw_peer(urls urls.py ${VW_PEER_TOOLS_DIR}/peer_tool_urls)
