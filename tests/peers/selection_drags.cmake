vw_peer_tool(selection_drags visionneuse controles Qt6::Widgets)
vw_peer(selection_drags selection_drags.py $<TARGET_FILE:peer_tool_selection_drags>)
