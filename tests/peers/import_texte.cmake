vw_peer_tool(import_texte importation Qt6::Core)
vw_peer(import_texte import_texte.py $<TARGET_FILE:peer_tool_import_texte>)
