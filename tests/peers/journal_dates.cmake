vw_peer_tool(journal_dates fichiersparametres)
vw_peer(journal_dates journal_dates.py $<TARGET_FILE:peer_tool_journal_dates>)
