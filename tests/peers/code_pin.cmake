vw_peer_tool(code_pin users)
vw_peer(code_pin code_pin.py ${VW_PEER_TOOLS_DIR}/peer_tool_code_pin)
