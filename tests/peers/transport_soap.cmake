vw_peer_tool(transport_soap APART configuration)
vw_peer(transport_soap transport_soap.py ${VW_PEER_TOOLS_DIR}/peer_tool_transport_soap)
