vw_peer_tool(profils baseutilisateurs)
target_sources(peer_tool_profils PRIVATE ${PROJECT_SOURCE_DIR}/src/security/SecretChiffrementAsymEssai_testsupport.cpp)
vw_peer(profils profils.py $<TARGET_FILE:peer_tool_profils>)
