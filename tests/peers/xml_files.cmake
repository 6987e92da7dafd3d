vw_peer_tool(xml_files optionsets)
vw_peer(xml_files xml_files.py ${VW_PEER_TOOLS_DIR}/peer_tool_xml_files)
