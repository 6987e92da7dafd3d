vw_peer_tool(security security)
vw_peer(security_ciphers security.py ${VW_PEER_TOOLS_DIR}/peer_tool_security ciphers)
vw_peer(security_rsa security.py ${VW_PEER_TOOLS_DIR}/peer_tool_security rsa)
