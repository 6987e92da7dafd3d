vw_peer_tool(xml_files optionsets)
vw_peer(xml_files xml_files.py $<TARGET_FILE:peer_tool_xml_files>)
