vw_peer(smart_search_folding smart_search_folding.py $<TARGET_FILE:peer_tool_calendar_tools>)
