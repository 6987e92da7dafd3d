vw_peer_tool(service_units application)
# every unit file the service manager writes, read by systemd's own checker
vw_peer(service_units service_units.py ${VW_PEER_TOOLS_DIR}/peer_tool_service_units)
# the services started and stopped by a real user manager of systemd (in a private mount namespace)
vw_peer(service_user_manager service_user_manager.py ${VW_PEER_TOOLS_DIR}/peer_tool_service_units)
# exit code 77: no user manager can run here, said on the test's output
set_tests_properties(peer.service_user_manager PROPERTIES SKIP_RETURN_CODE 77)
