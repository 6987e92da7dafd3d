vw_peer_tool(serialisation serialisation)
vw_peer(serialisation serialisation.py $<TARGET_FILE:peer_tool_serialisation>)
