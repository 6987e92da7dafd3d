vw_peer_tool(printer_name skinliste printing)
vw_peer(printer_name printer_name.py ${VW_PEER_TOOLS_DIR}/peer_tool_printer_name)
# exit code 77: cupsd cannot run here, said on the test's output
set_tests_properties(peer.printer_name PROPERTIES SKIP_RETURN_CODE 77)
