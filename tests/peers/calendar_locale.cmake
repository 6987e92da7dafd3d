vw_peer_tool(calendar_tools calendrier recherche Qt6::Widgets)
vw_peer(calendar_locale calendar_locale.py $<TARGET_FILE:peer_tool_calendar_tools>)
