vw_peer_tool(list_statistics skinliste)
vw_peer(list_statistics list_statistics.py $<TARGET_FILE:peer_tool_list_statistics>)
