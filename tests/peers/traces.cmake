vw_peer_tool(traces execution)
vw_peer(traces traces.py ${VW_PEER_TOOLS_DIR}/peer_tool_traces)
