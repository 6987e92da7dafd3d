vw_peer_tool(format_import importation Qt6::Core)
vw_peer(format_import format_import.py $<TARGET_FILE:peer_tool_format_import>)
