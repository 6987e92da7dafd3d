vw_peer_tool(list_typed_text listsupport Qt6::Core)
vw_peer(list_typed_text list_typed_text.py ${VW_PEER_TOOLS_DIR}/peer_tool_list_typed_text)
