vw_peer_tool(tree_paths skinliste Qt6::Widgets)
vw_peer(tree_paths tree_paths.py ${VW_PEER_TOOLS_DIR}/peer_tool_tree_paths)
