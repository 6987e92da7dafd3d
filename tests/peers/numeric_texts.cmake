vw_peer_tool(numeric_texts editions Qt6::Core)
vw_peer(numeric_texts numeric_texts.py ${VW_PEER_TOOLS_DIR}/peer_tool_numeric_texts)
