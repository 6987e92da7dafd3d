#include "baseutilisateurs/ServeurDonnees.h"

// --- Data servers

TXiServeurDonnees_Base::TXiServeurDonnees_Base()
{
    FIndexGUID = CreerIndex(true, {QStringLiteral("GUID")});
    FIndexNomSysteme = CreerIndex(true, {QStringLiteral("NomSysteme")});
    FIndexNomPublie = CreerIndexAvecMode({QStringLiteral("NomPublie")},
                                         [this](const TypeServeurDonnees& S) { return ModeIndexNomPublie(S); });
}

void TXiServeurDonnees::ValeursParDefaut(TypeServeurDonnees& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.Synchronise = true;
}

bool TXiServeurDonnees::PeutModifier(uint32_t ANumero)
{
    return inherited::PeutModifier(ANumero) && (FNumeroMonoServeur == 0 || ANumero != FNumeroMonoServeur);
}

void TXiServeurDonnees::Vider()
{
    inherited::Vider();
    FNumeroMonoServeur = 0;
    FNumeroServeurDonneesPropre = 0;
}

TypeModeIndexation TXiServeurDonnees::ModeIndexNomPublie(const TypeServeurDonnees& AServeur)
{
    return AServeur.NomPublie.isEmpty() ? TypeModeIndexation::modeNonIndexe : TypeModeIndexation::modeUnique;
}

uint32_t TXiServeurDonnees::TrouverParGUID(const QString& AGUID)
{
    TypeServeurDonnees cle{};
    cle.GUID = AGUID;
    return FIndexGUID->Chercher(cle, 0);
}

uint32_t TXiServeurDonnees::TrouverParNomSysteme(const QString& ANomSysteme)
{
    TypeServeurDonnees cle{};
    cle.NomSysteme = ANomSysteme;
    return FIndexNomSysteme->Chercher(cle, 0);
}

// --- Secondary servers

TXiServeurSecondaire_Base::TXiServeurSecondaire_Base(TXiServeurDonnees* AServeursDonnees) : FServeursDonnees(AServeursDonnees)
{
    FIndexGUID = CreerIndex(true, {QStringLiteral("GUID")});
    FIndexServeurGenreNom =
        CreerIndex(true, {QStringLiteral("NumeroServeurDonnees"), QStringLiteral("Genre"), QStringLiteral("NomPublie")});
}

void TXiServeurSecondaire_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroServeurDonnees")}, FServeursDonnees, false);
}

void TXiServeurSecondaire::ValeursParDefaut(TypeServeurSecondaire& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.Synchronise = true;
}

// --- Data-server users

TXiUtilisateurServeurDonnees_Base::TXiUtilisateurServeurDonnees_Base(TXiServeurDonnees* AServeursDonnees)
    : FServeursDonnees(AServeursDonnees)
{
    FIndexIdentifiant = CreerIndex(true, {QStringLiteral("Identifiant")});
    FIndexServeurDonnees = CreerIndex(false, {QStringLiteral("NumeroServeurDonnees")});
}

void TXiUtilisateurServeurDonnees_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroServeurDonnees")}, FServeursDonnees, false);
}
