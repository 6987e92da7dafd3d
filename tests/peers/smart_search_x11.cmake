vw_peer_tool(smart_search_x11 recherche Qt6::Widgets)
vw_peer(smart_search_x11 smart_search_x11.py $<TARGET_FILE:peer_tool_smart_search_x11>)
