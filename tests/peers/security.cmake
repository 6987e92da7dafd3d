vw_peer_tool(security security)
vw_peer(security_ciphers security.py $<TARGET_FILE:peer_tool_security> ciphers)
vw_peer(security_rsa security.py $<TARGET_FILE:peer_tool_security> rsa)
