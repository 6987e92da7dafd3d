vw_peer_tool(station_name sessions_sessions)
vw_peer(station_name station_name.py $<TARGET_FILE:peer_tool_station_name>)
