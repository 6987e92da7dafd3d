vw_peer_tool(traces execution)
vw_peer(traces traces.py $<TARGET_FILE:peer_tool_traces>)
