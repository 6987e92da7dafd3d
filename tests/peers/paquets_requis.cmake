# The install script installs every program and module the tests use (paquets.py).
vw_peer(paquets_requis paquets_requis.py ${PROJECT_SOURCE_DIR})
