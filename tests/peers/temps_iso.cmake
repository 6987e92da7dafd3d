vw_peer(temps_iso temps_iso.py $<TARGET_FILE:temps_iso>)
