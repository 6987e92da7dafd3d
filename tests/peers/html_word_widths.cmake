vw_peer_tool(html_word_widths html Qt6::Gui)
vw_peer(html_word_widths html_word_widths.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_word_widths)
