vw_peer_tool(grades sessions_types)
vw_peer(grades grades.py $<TARGET_FILE:peer_tool_grades>)
