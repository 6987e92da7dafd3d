vw_peer_tool(selec_balaise_orders selecaff Qt6::Widgets)
vw_peer(selec_balaise_orders selec_balaise_orders.py ${VW_PEER_TOOLS_DIR}/peer_tool_selec_balaise_orders)
