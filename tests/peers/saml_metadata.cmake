vw_peer_tool(saml_metadata sessions_delegation)
vw_peer(saml_metadata saml_metadata.py $<TARGET_FILE:peer_tool_saml_metadata>)
