vw_peer_tool(selec_x11 listeselection Qt6::Widgets)
vw_peer(selec_x11 selec_x11.py ${VW_PEER_TOOLS_DIR}/peer_tool_selec_x11)
