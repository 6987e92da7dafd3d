vw_peer_tool(serialisation serialisation)
vw_peer(serialisation serialisation.py ${VW_PEER_TOOLS_DIR}/peer_tool_serialisation)
