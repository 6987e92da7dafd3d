vw_peer_tool(json_utilitaire APART network)
vw_peer(json_utilitaire json_utilitaire.py ${VW_PEER_TOOLS_DIR}/peer_tool_json_utilitaire)
