vw_peer_tool(list_statistics skinliste)
vw_peer(list_statistics list_statistics.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_statistics)
