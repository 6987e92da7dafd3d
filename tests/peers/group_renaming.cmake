vw_peer_tool(group_renaming baseutilisateurs)
vw_peer(group_renaming group_renaming.py ${VW_PEER_TOOLS_DIR}/peer_tool_group_renaming)
