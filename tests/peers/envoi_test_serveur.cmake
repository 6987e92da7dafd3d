vw_peer(envoi_test_serveur envoi_test_serveur.py $<TARGET_FILE:dataservers_tests>)
