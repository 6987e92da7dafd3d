vw_peer_tool(phones sessions_types)
vw_peer(phones phones.py $<TARGET_FILE:peer_tool_phones>)
