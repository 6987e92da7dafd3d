vw_peer(calendar_html calendar_html.py ${VW_PEER_TOOLS_DIR}/peer_tool_calendar_tools)
