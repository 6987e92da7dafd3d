vw_peer_tool(paires_logins baseutilisateurs)
vw_peer(paires_logins paires_logins.py ${VW_PEER_TOOLS_DIR}/peer_tool_paires_logins ${PROJECT_SOURCE_DIR}/tests/fixtures/paires_logins.tsv)
