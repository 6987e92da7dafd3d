vw_peer_tool(group_renaming baseutilisateurs)
vw_peer(group_renaming group_renaming.py $<TARGET_FILE:peer_tool_group_renaming>)
