vw_peer_tool(stable_sort database)
vw_peer(stable_sort stable_sort.py ${VW_PEER_TOOLS_DIR}/peer_tool_stable_sort)
