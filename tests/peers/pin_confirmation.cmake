vw_peer_tool(pin_confirmation ecransprincipaux Qt6::Widgets)
vw_peer(pin_confirmation pin_confirmation.py ${VW_PEER_TOOLS_DIR}/peer_tool_pin_confirmation)
