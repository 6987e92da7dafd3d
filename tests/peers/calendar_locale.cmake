vw_peer_tool(calendar_tools calendrier recherche Qt6::Widgets)
vw_peer(calendar_locale calendar_locale.py ${VW_PEER_TOOLS_DIR}/peer_tool_calendar_tools)
