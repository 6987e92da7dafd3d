vw_peer_tool(annuaire importation Qt6::Core)
vw_peer(annuaire annuaire.py ${VW_PEER_TOOLS_DIR}/peer_tool_annuaire)
