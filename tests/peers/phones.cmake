vw_peer_tool(phones sessions_types)
vw_peer(phones phones.py ${VW_PEER_TOOLS_DIR}/peer_tool_phones)
