vw_peer(chemins chemins.py ARGS $<TARGET_FILE:systeme_outil>)
