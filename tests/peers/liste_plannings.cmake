vw_peer_tool(liste_plannings APART controleur)
# the units of the plannings' services read by systemd's checker; this machine's name and IPv4
# addresses beside hostname and ip; the order of planning names beside ICU's French collator
vw_peer(liste_plannings liste_plannings.py ${VW_PEER_TOOLS_DIR}/peer_tool_liste_plannings)
