vw_peer_tool(mail mail)
vw_peer(mail mail.py ${VW_PEER_TOOLS_DIR}/peer_tool_mail)
