vw_peer(calendar_html calendar_html.py $<TARGET_FILE:peer_tool_calendar_tools>)
