vw_peer(texte texte.py ARGS $<TARGET_FILE:texte_outil>)
