#pragma once
// The remote-administration settings a server reads from its application parameter file: its
// labels, whether it listens over TCP and where, and the address blocks allowed to connect. The
// console writes them when it creates a data server (TCP off, nobody allowed).
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "core/ClasseFinalisable.h"
#include "network/AdressesIp.h"
#include <QString>
#include <cstdint>

class TStockageInfosAdministrationADistance : public TClasseNonInstanciable
{
    VW_CLASS(TStockageInfosAdministrationADistance, TClasseNonInstanciable)
public:
    static constexpr char NomNoeud[] = "PARAMETRESADMINISTRATIONADISTANCE";

    // Replaces the section in APersistance's document; the caller saves the file.
    static void Ecrire(IPersistanceParametresApplicatif* APersistance, const QString& ANom, const QString& ADescription,
                       bool ATcpActif, const QString& AAdresseEcoute, uint16_t APortTcp,
                       const TypePlagesIp& APlagesIpAutorisees);
};
