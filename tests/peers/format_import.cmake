vw_peer_tool(format_import importation Qt6::Core)
vw_peer(format_import format_import.py ${VW_PEER_TOOLS_DIR}/peer_tool_format_import)
