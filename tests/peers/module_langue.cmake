vw_peer_tool(module_langue application)
vw_peer(module_langue module_langue.py ${VW_PEER_TOOLS_DIR}/peer_tool_module_langue)
