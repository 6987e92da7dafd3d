vw_peer(list_hints list_hints.py $<TARGET_FILE:list_tests>)
