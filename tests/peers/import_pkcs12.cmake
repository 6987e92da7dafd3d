vw_peer_tool(import_pkcs12 ecransprincipaux Qt6::Widgets)
vw_peer(import_pkcs12 import_pkcs12.py ${VW_PEER_TOOLS_DIR}/peer_tool_import_pkcs12)
