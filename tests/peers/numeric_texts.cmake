vw_peer_tool(numeric_texts editions Qt6::Core)
vw_peer(numeric_texts numeric_texts.py $<TARGET_FILE:peer_tool_numeric_texts>)
