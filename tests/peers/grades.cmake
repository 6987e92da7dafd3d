vw_peer_tool(grades sessions_types)
vw_peer(grades grades.py ${VW_PEER_TOOLS_DIR}/peer_tool_grades)
