vw_peer_tool(text_formatters formateurs)
vw_peer(text_formatters text_formatters.py ${VW_PEER_TOOLS_DIR}/peer_tool_text_formatters)
