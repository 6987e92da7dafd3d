vw_peer_tool(selection_drags visionneuse controles Qt6::Widgets)
vw_peer(selection_drags selection_drags.py ${VW_PEER_TOOLS_DIR}/peer_tool_selection_drags)
