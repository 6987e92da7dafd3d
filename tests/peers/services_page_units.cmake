vw_peer_tool(services_page_units ecransprincipaux Qt6::Widgets)
# the units the configuration window's service creation writes, read by systemd's own checker
vw_peer(services_page_units services_page_units.py ${VW_PEER_TOOLS_DIR}/peer_tool_services_page_units)
