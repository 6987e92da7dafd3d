vw_peer_tool(selection_lists listeselection Qt6::Widgets)
vw_peer(selection_lists selection_lists.py $<TARGET_FILE:peer_tool_selection_lists>)
