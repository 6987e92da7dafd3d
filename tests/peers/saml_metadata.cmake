vw_peer_tool(saml_metadata sessions_delegation)
vw_peer(saml_metadata saml_metadata.py ${VW_PEER_TOOLS_DIR}/peer_tool_saml_metadata)
