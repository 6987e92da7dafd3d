vw_peer(couleurs couleurs.py ARGS $<TARGET_FILE:couleurs_outil>)
