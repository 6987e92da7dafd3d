vw_peer(traces traces.py ARGS $<TARGET_FILE:trace_writer>)
