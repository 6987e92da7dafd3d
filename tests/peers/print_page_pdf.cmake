vw_peer_tool(print_page_pdf printing Qt6::Gui)
vw_peer(print_page_pdf print_page_pdf.py ${VW_PEER_TOOLS_DIR}/peer_tool_print_page_pdf)
