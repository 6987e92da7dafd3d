vw_peer(serialisation serialisation.py ARGS $<TARGET_FILE:serialisation_peer_tool>)
