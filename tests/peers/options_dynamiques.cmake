vw_peer_tool(options_dynamiques optionsets)
target_sources(peer_tool_options_dynamiques PRIVATE ${PROJECT_SOURCE_DIR}/src/servers/OptionsDynamiquesFlux.cpp)
vw_peer(options_dynamiques options_dynamiques.py $<TARGET_FILE:peer_tool_options_dynamiques>)
