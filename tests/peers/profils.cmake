vw_peer_tool(profils baseutilisateurs SOURCES ${PROJECT_SOURCE_DIR}/src/security/SecretChiffrementAsymEssai_testsupport.cpp)
vw_peer(profils profils.py ${VW_PEER_TOOLS_DIR}/peer_tool_profils)
