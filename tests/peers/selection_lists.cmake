vw_peer_tool(selection_lists listeselection Qt6::Widgets)
vw_peer(selection_lists selection_lists.py ${VW_PEER_TOOLS_DIR}/peer_tool_selection_lists)
