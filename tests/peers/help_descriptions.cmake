vw_peer_tool(help_descriptions dialogues Qt6::Widgets)
vw_peer(help_descriptions help_descriptions.py ${VW_PEER_TOOLS_DIR}/peer_tool_help_descriptions)
