#pragma once
// A program a test starts, as scripts/install-deps.sh installs it: without it the test fails
// with the Debian package that brings it (tests/peers/paquets_requis.py checks that the script
// installs every package named here).
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// The program's path, empty (and the test failed) when it is not installed.
inline QString ProgrammeRequis(const char* AProgramme, const char* APaquet)
{
    const QString chemin = QStandardPaths::findExecutable(QString::fromUtf8(AProgramme));
    if (chemin.isEmpty())
        ADD_FAILURE() << "programme " << AProgramme << " absent : paquet Debian " << APaquet
                      << ", que scripts/install-deps.sh installe";
    return chemin;
}
