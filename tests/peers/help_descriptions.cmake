vw_peer_tool(help_descriptions dialogues Qt6::Widgets)
vw_peer(help_descriptions help_descriptions.py $<TARGET_FILE:peer_tool_help_descriptions>)
