#pragma once
// The start modes of the one executable, chosen from the command line alone: the console, or one
// of the short runs without it.
#include "core/TypeInfo.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeModeDemarrage, uint8_t, mdConsole, mdConfigAdminWindows, mdMiseAJour, mdInstallationAdminADistance,
        mdFermetureApplicationsSoeurs);

struct TypeChoixModeDemarrage
{
    TypeModeDemarrage Mode = TypeModeDemarrage::mdConsole;
    // The elevated configuration's serialised request (the second parameter; empty when absent).
    QString Requete;
};

// Over TLigneDeCommande: the first test that holds decides. The mode words are compared exactly
// with the whole first parameter; the update switch "maj" counts anywhere before "--".
TypeChoixModeDemarrage ChoisirModeDemarrage();

// The words of the command line.
inline const QString ParametreConfigAdminWindows = QStringLiteral("CONFIG_ADMIN_WINDOWS");
inline const QString CommutateurMiseAJour = QStringLiteral("maj");
inline const QString ParametreInstallationAdminADistance = QStringLiteral("INSTALLATION_ADMINADISTANCE");
inline const QString ParametreFermetureApplicationsSoeurs = QStringLiteral("FERMETUREAPPSOEURS");
