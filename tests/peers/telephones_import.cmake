vw_peer_tool(telephones_import importation Qt6::Core)
vw_peer(telephones_import telephones_import.py $<TARGET_FILE:peer_tool_telephones_import>)
