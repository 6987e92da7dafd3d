vw_peer_tool(station_name sessions_sessions)
vw_peer(station_name station_name.py ${VW_PEER_TOOLS_DIR}/peer_tool_station_name)
