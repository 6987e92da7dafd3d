vw_peer_tool(annuaire importation Qt6::Core)
vw_peer(annuaire annuaire.py $<TARGET_FILE:peer_tool_annuaire>)
