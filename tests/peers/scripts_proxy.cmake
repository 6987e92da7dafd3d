vw_peer_tool(scripts_proxy APART configuration)
vw_peer(scripts_proxy scripts_proxy.py ${VW_PEER_TOOLS_DIR}/peer_tool_scripts_proxy)
