vw_peer_tool(state_strips drawing)
vw_peer(state_strips state_strips.py ${VW_PEER_TOOLS_DIR}/peer_tool_state_strips)
