#pragma once
// The test data server's e-mail sending profiles, kept in memory: two to begin with
// ("Secrétariat" and "Vie scolaire"), identifiers "P1", "P2"... Every call goes to the journal
// first (scripted: a script's error wins); an unknown identifier is refused.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_SERVICE_SCRIPTE(IServiceProfilsMessagerie)

class TServiceProfilsMessagerieEssai : public TServiceScripte_IServiceProfilsMessagerie
{
    VW_CLASS(TServiceProfilsMessagerieEssai, TServiceScripte_IServiceProfilsMessagerie)
public:
    using inherited::inherited;

    TArrayProfilMessagerie RecupererListe() override;
    void AjouterProfil(const TypeProfilMessagerie& AProfil) override;
    void ModifierProfil(const QString& AIdentifiant, const TypeProfilMessagerie& AProfil) override;
    void SupprimerProfil(const QString& AIdentifiant) override;
};
