vw_peer(adresses_ip adresses_ip.py ARGS $<TARGET_FILE:adresses_ip_outil>)
