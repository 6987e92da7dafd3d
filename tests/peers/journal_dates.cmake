vw_peer_tool(journal_dates fichiersparametres)
vw_peer(journal_dates journal_dates.py ${VW_PEER_TOOLS_DIR}/peer_tool_journal_dates)
