vw_peer_tool(rapport_sorties printing Qt6::Widgets)
vw_peer(impression_cups impression_cups.py ${VW_PEER_TOOLS_DIR}/peer_tool_rapport_sorties)
# exit code 77: cupsd cannot run here, said on the test's output
set_tests_properties(peer.impression_cups PROPERTIES SKIP_RETURN_CODE 77)
vw_peer(sorties_pdf sorties_pdf.py ${VW_PEER_TOOLS_DIR}/peer_tool_rapport_sorties)
# cups-pdf writes every job into the home of root: the jobs of the two never meet there
set_tests_properties(peer.impression_cups PROPERTIES RESOURCE_LOCK sortie_cups_pdf)
