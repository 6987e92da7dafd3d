vw_peer_tool(stable_sort database)
vw_peer(stable_sort stable_sort.py $<TARGET_FILE:peer_tool_stable_sort>)
