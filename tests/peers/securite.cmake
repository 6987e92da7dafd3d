vw_peer(securite securite.py $<TARGET_FILE:security_peer_tool>)
