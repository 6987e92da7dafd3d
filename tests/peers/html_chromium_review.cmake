vw_peer_tool(html_chromium_review html Qt6::Gui)
vw_peer(html_chromium_review html_chromium_review.py ${VW_PEER_TOOLS_DIR}/peer_tool_html_chromium_review
        ${CMAKE_CURRENT_BINARY_DIR}/html_chromium_review)
# A browser start takes seconds per snippet.
set_tests_properties(peer.html_chromium_review PROPERTIES TIMEOUT 600)
