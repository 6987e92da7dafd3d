vw_peer_tool(selec_xi_orders selecaff Qt6::Widgets)
vw_peer(selec_xi_orders selec_xi_orders.py ${VW_PEER_TOOLS_DIR}/peer_tool_selec_xi_orders)
