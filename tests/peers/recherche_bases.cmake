vw_peer_tool(recherche_bases dataservers Qt6::Widgets)
vw_peer(recherche_bases recherche_bases.py ${VW_PEER_TOOLS_DIR}/peer_tool_recherche_bases)
