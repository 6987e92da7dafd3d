vw_peer_tool(smart_search_x11 recherche Qt6::Widgets)
vw_peer(smart_search_x11 smart_search_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_smart_search_x11)
