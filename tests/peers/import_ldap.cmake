vw_peer(import_ldap import_ldap.py ${VW_PEER_TOOLS_DIR}/peer_tool_annuaire)
