#pragma once
// The base file of a data server as the console sees it: the loaded base and the recently
// opened bases as last read from the server, and the openings the base-file screens need (a
// file by its name, an archive to decompress first). The console never opens a base itself:
// the server loads it.
#include "application/ServiceVelloriaActualisation.h"
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "database/base/InterfacesSessionsBase.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "sessions/types/ServicesApplicatifs.h"

class TGestionASFichierBase : public TAvecInterfaces<TObjetInterfacable, IGestionOuvertureFichierBaseExemple, IGestionDernieresBasesOuvertes, IActualisable>
{
    VW_CLASS(TGestionASFichierBase, TObjetInterfacable)
public:
    // Registered in the entity's objects under its class; the entity frees it.
    explicit TGestionASFichierBase(TGestionServeurAdministreSignale* AServeur);
    bool BeforeDestruction() override;

    // Reads the loaded base and the recent bases (nothing when the server offers no service).
    void Actualiser() override;
    // The server loads that file; true when it did. Errors are shown, not raised, except a
    // missing service.
    bool OuvrirFichierBase(const QString& ANomFichier);
    // Decompresses the archive beside itself on the server, then opens the base it held.
    bool RecupererBaseCompactee(const QString& ANomArchive);
    // The server loads it in the sample-base context.
    void OuvrirBaseExemple(const TypeBaseExemple& ABaseExemple) override;
    // An archive that the server decompresses before opening (compressed or enciphered).
    static bool EstUneArchive(const QString& ANomFichier);

    // The recent bases.
    int32_t GetNombreBases() override;
    QString GetCheminBase(int32_t APosition) override;
    int32_t GetMaxBasesOuvertesVisibles() override { return FMaxBasesOuvertesVisibles; }
    void SetMaxBasesOuvertesVisibles(int32_t AMax) override;
    int32_t GetMaxBasesOuvertesMemorisees() override { return FMaxBasesOuvertesMemorisees; }

    TypeInfosBaseChargee FInfosBaseChargee;
    TGestionServeurAdministreSignale* Serveur() const { return FServeur; }

private:
    TGestionServeurAdministreSignale* FServeur;   // not counted
    int32_t FMaxBasesOuvertesMemorisees = 0;
    int32_t FMaxBasesOuvertesVisibles = 0;
    QStringList FDernieresBasesOuvertes;
};
