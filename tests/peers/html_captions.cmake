vw_peer_tool(html_captions dialogues Qt6::Widgets)
vw_peer(html_captions html_captions.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_captions)
