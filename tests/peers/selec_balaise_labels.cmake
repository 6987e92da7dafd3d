vw_peer_tool(selec_balaise_labels selecaff Qt6::Widgets)
vw_peer(selec_balaise_labels selec_balaise_labels.py ${VW_PEER_TOOLS_DIR}/peer_tool_selec_balaise_labels)
