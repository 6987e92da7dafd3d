vw_peer_tool(module_langue application)
vw_peer(module_langue module_langue.py $<TARGET_FILE:peer_tool_module_langue>)
