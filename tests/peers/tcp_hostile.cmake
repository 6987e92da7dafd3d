vw_peer(tcp_hostile tcp_hostile.py $<TARGET_FILE:serveur_tcp_essai>)
