vw_peer_tool(sister_stop APART fenetres)
vw_peer(sister_stop sister_stop.py ${VW_PEER_TOOLS_DIR}/peer_tool_sister_stop)
