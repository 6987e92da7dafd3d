// Anchor of vw_pch, the target that builds the one precompiled header the libraries share
// (cmake/Project.cmake). It compiles nothing of its own.
