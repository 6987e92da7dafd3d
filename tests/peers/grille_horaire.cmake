vw_peer_tool(grille_horaire dataservers Qt6::Widgets)
vw_peer(grille_horaire grille_horaire.py ${VW_PEER_TOOLS_DIR}/peer_tool_grille_horaire)
