vw_peer_tool(error_report_host application)
vw_peer(error_report_host error_report_host.py $<TARGET_FILE:peer_tool_error_report_host>)
