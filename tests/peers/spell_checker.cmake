vw_peer_tool(spell_checker platform system Qt6::Core)
vw_peer(spell_checker spell_checker.py $<TARGET_FILE:peer_tool_spell_checker>)
