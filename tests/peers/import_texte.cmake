vw_peer_tool(import_texte importation Qt6::Core)
vw_peer(import_texte import_texte.py ${VW_PEER_TOOLS_DIR}/peer_tool_import_texte)
