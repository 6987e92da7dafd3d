vw_peer_tool(text text)
vw_peer(text text.py ${VW_PEER_TOOLS_DIR}/peer_tool_text)
