vw_peer_tool(droits_profils baseutilisateurs)
vw_peer(droits_profils droits_profils.py ${VW_PEER_TOOLS_DIR}/peer_tool_droits_profils)
