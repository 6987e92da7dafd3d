#pragma once
// The articles a user base always holds: the data server of a one-server installation, the
// initial supervisor account and an administrator group. Each manager looks for its article,
// has the server create it through the modification services when it is missing and creation
// is allowed, then records its number in the table and protects it. A failing creation leaves
// the article missing, never an error.
#include "baseutilisateurs/BaseXiUTI.h"
#include "sessions/types/ConstantesBases.h"

class TGestionnaireArticlesInitiauxUTI : public TGestionnaireArticlesInitiaux
{
    VW_CLASS(TGestionnaireArticlesInitiauxUTI, TGestionnaireArticlesInitiaux)
public:
    // Raises when ABase is no user base.
    explicit TGestionnaireArticlesInitiauxUTI(TBaseXi* ABase);
    void PreparerArticlesInitiaux(bool) override {}

    TBaseXiUTI* Base() const { return FBase; }

private:
    TBaseXiUTI* FBase;
};

class TGestionnaireServeursDonneesInitiaux : public TGestionnaireArticlesInitiauxUTI
{
    VW_CLASS(TGestionnaireServeursDonneesInitiaux, TGestionnaireArticlesInitiauxUTI)
public:
    using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
    void CreerArticlesInitiaux(bool) override {}
    // 0 when missing and not created.
    uint32_t TrouverOuCreerServeurDonnees(bool AVerificationSeule, const QString& ANomSysteme);
};

class TGestionnaireServeursDonneesInitiauxMonoServeur : public TGestionnaireServeursDonneesInitiaux
{
    VW_CLASS(TGestionnaireServeursDonneesInitiauxMonoServeur, TGestionnaireServeursDonneesInitiaux)
public:
    using TGestionnaireServeursDonneesInitiaux::TGestionnaireServeursDonneesInitiaux;
    void CreerArticlesInitiaux(bool AVerificationSeule) override;
};

class TGestionnaireUtilisateursInitiaux : public TGestionnaireArticlesInitiauxUTI
{
    VW_CLASS(TGestionnaireUtilisateursInitiaux, TGestionnaireArticlesInitiauxUTI)
public:
    TGestionnaireUtilisateursInitiaux(TBaseXi* ABase, bool AAvecSuperviseur)
        : inherited(ABase), FAvecSuperviseur(AAvecSuperviseur)
    {
    }
    void CreerArticlesInitiaux(bool AVerificationSeule) override;

    virtual TypeFonctionsUtilisateur FonctionsSPR() const;
    // The first user, in number order, whose functions hold AFonctionMarque; else the one the
    // server creates; 0 when neither.
    uint32_t TrouverOuCreerUtilisateur(bool AVerificationSeule, const QString& ACivilite, const QString& ANom,
                                       const QString& APrenom, const TypeLoginChiffre& ALogin,
                                       TypeFonctionUtilisateur AFonctionMarque, TypeFonctionsUtilisateur AFonctions);

private:
    bool FAvecSuperviseur;
};

class TGestionnaireGroupesUtilisateursInitiaux : public TGestionnaireArticlesInitiauxUTI
{
    VW_CLASS(TGestionnaireGroupesUtilisateursInitiaux, TGestionnaireArticlesInitiauxUTI)
public:
    using TGestionnaireArticlesInitiauxUTI::TGestionnaireArticlesInitiauxUTI;
    void CreerArticlesInitiaux(bool AVerificationSeule) override;

    // Given by the product's variant of this manager.
    virtual TypeDroitsGenreClientMetier DroitsParDefaut(TypeGenreAutorisation AAutorisation) = 0;
    uint32_t TrouverOuCreerGroupe(bool AVerificationSeule, TypeGenreAutorisation AAutorisation, const QString& ANom,
                                  const TypeConnexionAutoriseeGenreClientMetier& AConnexions,
                                  const TypeDroitsGenreClientMetier& ADroits);
    uint32_t TrouverOuCreerGroupeAvecOrigine(bool AVerificationSeule, TypeGenreAutorisation AAutorisation,
                                             TypeOrigineCreationGroupeUtilisateur AOrigine, const QString& ANom,
                                             const TypeConnexionAutoriseeGenreClientMetier& AConnexions,
                                             const TypeDroitsGenreClientMetier& ADroits, bool AMettreAJourDroits);
};

// The console's variant: a new administrator group gets no rights of its own (the server gives
// its defaults).
class TGestionnaireGroupesUtilisateursInitiauxMD : public TGestionnaireGroupesUtilisateursInitiaux
{
    VW_CLASS(TGestionnaireGroupesUtilisateursInitiauxMD, TGestionnaireGroupesUtilisateursInitiaux)
public:
    using TGestionnaireGroupesUtilisateursInitiaux::TGestionnaireGroupesUtilisateursInitiaux;
    TypeDroitsGenreClientMetier DroitsParDefaut(TypeGenreAutorisation) override { return {}; }
    // A groups table read empty receives "Modification" then "Consultation".
    void PostLectureNombre(int32_t ANombre) override;
    // The default functional rights of the authorisation for GCM_OKT, none for GCM_VIESCOLAIRE.
    TypeDroitsGenreClientMetier DroitsGroupeInitial(TypeGenreAutorisation AAutorisation);
};

// The three managers of a console's user base, registered for their tables.
void EnregistrerGestionnairesArticlesInitiauxUTI(TBaseXiUTI* ABase);
