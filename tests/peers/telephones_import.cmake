vw_peer_tool(telephones_import importation Qt6::Core)
vw_peer(telephones_import telephones_import.py ${VW_PEER_TOOLS_DIR}/peer_tool_telephones_import)
