vw_peer_tool(spell_checker platform system Qt6::Core)
vw_peer(spell_checker spell_checker.py ${VW_PEER_TOOLS_DIR}/peer_tool_spell_checker)
