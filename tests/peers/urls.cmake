vw_peer_tool(urls network)
vw_peer(urls urls.py $<TARGET_FILE:peer_tool_urls>)
