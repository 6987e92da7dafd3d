vw_peer_tool(html_chromium_review html Qt6::Gui)
vw_peer(html_chromium_review html_chromium_review.py $<TARGET_FILE:peer_tool_html_chromium_review>
        ${CMAKE_CURRENT_BINARY_DIR}/html_chromium_review)
