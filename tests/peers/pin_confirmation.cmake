vw_peer_tool(pin_confirmation ecransprincipaux Qt6::Widgets)
vw_peer(pin_confirmation pin_confirmation.py $<TARGET_FILE:peer_tool_pin_confirmation>)
