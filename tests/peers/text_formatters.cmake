vw_peer_tool(text_formatters formateurs)
vw_peer(text_formatters text_formatters.py $<TARGET_FILE:peer_tool_text_formatters>)
