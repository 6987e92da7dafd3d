#include "sessions/types/AutorisationsEnsEtu.h"
#include "core/ResourceString.h"
#include <iterator>

VW_RESOURCESTRING(SUAEnseignants, "Enseignants");
VW_RESOURCESTRING(SUACreerEnseignants, "Créer des enseignants");
VW_RESOURCESTRING(SUAModifierEnseignants, "Modifier des enseignants");
VW_RESOURCESTRING(SUASupprimerEnseignants, "Supprimer des enseignants");
VW_RESOURCESTRING(SUARazMdpEnseignants, "Réinitialiser les mots de passe des enseignants");
VW_RESOURCESTRING(SUAApportDepassable, "Autoriser le dépassement de l'apport d'un professeur");
VW_RESOURCESTRING(SUAPersonnels, "Personnels");
VW_RESOURCESTRING(SUAOngletPersonnels, "Afficher l'onglet Personnels");
VW_RESOURCESTRING(SUAEtudiants, "Étudiants");
VW_RESOURCESTRING(SUACreerEtudiants, "Créer des étudiants");
VW_RESOURCESTRING(SUAModifierEtudiants, "Modifier des étudiants");
VW_RESOURCESTRING(SUASupprimerEtudiants, "Supprimer des étudiants");
VW_RESOURCESTRING(SUARazMdpEtudiants, "Réinitialiser les mots de passe des étudiants");
VW_RESOURCESTRING(SUAOrganismes, "Organismes et financements");
VW_RESOURCESTRING(SUAConsulterFinancements, "Consulter les organismes et les financements");
VW_RESOURCESTRING(SUASaisirFinancements, "Saisir les organismes et financements");
VW_RESOURCESTRING(SUAParents, "Parents");
VW_RESOURCESTRING(SUACreerParents, "Créer des parents");
VW_RESOURCESTRING(SUAModifierParents, "Modifier des parents");
VW_RESOURCESTRING(SUASupprimerParents, "Supprimer des parents");
VW_RESOURCESTRING(SUARazMdpParents, "Réinitialiser les mots de passe des parents");

namespace {

using R = TypeAutorisationsEnsEtu;

// Per modification item: its label and its flag (none for a heading).
struct TypeItem
{
    const TResourceString* Libelle;
    bool R::*Drapeau;
};

const TypeItem ItemsEns[] = {
    {&SUAEnseignants, nullptr},
    {&SUACreerEnseignants, &R::EnsCreer},
    {&SUAModifierEnseignants, &R::EnsModifier},
    {&SUASupprimerEnseignants, &R::EnsSupprimer},
    {&SUARazMdpEnseignants, &R::EnsRazMotDePasse},
    {&SUAApportDepassable, &R::EnsApportDepassable},
    {&SUAPersonnels, nullptr},
    {&SUAOngletPersonnels, &R::EnsVoirGererPersonnel},
};
static_assert(std::size(ItemsEns) == TraitsEnum<TypeUA_Modif_Ens>::Nombre);

const TypeItem ItemsEtu[] = {
    {&SUAEtudiants, nullptr},
    {&SUACreerEtudiants, &R::EtuCreer},
    {&SUAModifierEtudiants, &R::EtuModifier},
    {&SUASupprimerEtudiants, &R::EtuSupprimer},
    {&SUARazMdpEtudiants, &R::EtuRazMotDePasse},
    {&SUAOrganismes, nullptr},
    {&SUAConsulterFinancements, &R::FinConsulter},
    {&SUASaisirFinancements, &R::FinEditer},
    {&SUAParents, nullptr},
    {&SUACreerParents, &R::ParCreer},
    {&SUAModifierParents, &R::ParModifier},
    {&SUASupprimerParents, &R::ParSupprimer},
    {&SUARazMdpParents, &R::ParRazMotDePasse},
};
static_assert(std::size(ItemsEtu) == TraitsEnum<TypeUA_Modif_Etu>::Nombre);

// Administrator items, by ordinal: the modification item each stands for.
constexpr TypeUA_Modif_Ens AdminVersModifEns[] = {
    TypeUA_Modif_Ens::TUAMEns__Ens_Enseignant, TypeUA_Modif_Ens::TUAMEns_Ens_Creer,
    TypeUA_Modif_Ens::TUAMEns_Ens_Modif,       TypeUA_Modif_Ens::TUAMEns_Ens_Suppr,
    TypeUA_Modif_Ens::TUAMEns_Ens_ApportDepassable, TypeUA_Modif_Ens::TUAMEns__Ens_Personnel,
    TypeUA_Modif_Ens::TUAMEns_Ens_VoirGererPersonnel};
static_assert(std::size(AdminVersModifEns) == TraitsEnum<TypeUA_Admin_Ens>::Nombre);

constexpr TypeUA_Modif_Etu AdminVersModifEtu[] = {
    TypeUA_Modif_Etu::TUAMEtu__Etu,         TypeUA_Modif_Etu::TUAMEtu_Etu_Creer,
    TypeUA_Modif_Etu::TUAMEtu_Etu_Modif,    TypeUA_Modif_Etu::TUAMEtu_Etu_Suppr,
    TypeUA_Modif_Etu::TUAMEtu__Org,         TypeUA_Modif_Etu::TUAMEtu_Fin_Consulter,
    TypeUA_Modif_Etu::TUAMEtu_Fin_Editer,   TypeUA_Modif_Etu::TUAMEtu__Par,
    TypeUA_Modif_Etu::TUAMEtu_Par_Creer,    TypeUA_Modif_Etu::TUAMEtu_Par_Modif,
    TypeUA_Modif_Etu::TUAMEtu_Par_Suppr};
static_assert(std::size(AdminVersModifEtu) == TraitsEnum<TypeUA_Admin_Etu>::Nombre);

template <typename E, std::size_t N>
const TypeItem* Item(const TypeItem (&AItems)[N], E AItem)
{
    const auto o = std::size_t(Ordinal(AItem));
    return o < N ? &AItems[o] : nullptr;
}

QString LibelleDe(const TypeItem* AItem)
{
    return AItem ? LoadResString(*AItem->Libelle) : QString();
}

void Lire(const TypeItem* AItem, bool& AValeur, const R& AAutorisations)
{
    if (AItem && AItem->Drapeau) AValeur = AAutorisations.*(AItem->Drapeau);
}

void Ecrire(const TypeItem* AItem, R& AAutorisations, bool AValeur)
{
    if (AItem && AItem->Drapeau) AAutorisations.*(AItem->Drapeau) = AValeur;
}

} // namespace

TypeUA_Modif_Ens VersModif(TypeUA_Admin_Ens AItem)
{
    const auto o = std::size_t(Ordinal(AItem));
    return o < std::size(AdminVersModifEns) ? AdminVersModifEns[o] : static_cast<TypeUA_Modif_Ens>(0xFF);
}

TypeUA_Modif_Etu VersModif(TypeUA_Admin_Etu AItem)
{
    const auto o = std::size_t(Ordinal(AItem));
    return o < std::size(AdminVersModifEtu) ? AdminVersModifEtu[o] : static_cast<TypeUA_Modif_Etu>(0xFF);
}

QString Libelle(TypeUA_Modif_Ens AItem) { return LibelleDe(Item(ItemsEns, AItem)); }
QString Libelle(TypeUA_Admin_Ens AItem) { return Libelle(VersModif(AItem)); }
QString Libelle(TypeUA_Modif_Etu AItem) { return LibelleDe(Item(ItemsEtu, AItem)); }
QString Libelle(TypeUA_Admin_Etu AItem) { return Libelle(VersModif(AItem)); }

void LireAutorisation(TypeUA_Modif_Ens AItem, bool& AValeur, const R& AAutorisations)
{
    Lire(Item(ItemsEns, AItem), AValeur, AAutorisations);
}

void LireAutorisation(TypeUA_Admin_Ens AItem, bool& AValeur, const R& AAutorisations)
{
    LireAutorisation(VersModif(AItem), AValeur, AAutorisations);
}

void LireAutorisation(TypeUA_Modif_Etu AItem, bool& AValeur, const R& AAutorisations)
{
    Lire(Item(ItemsEtu, AItem), AValeur, AAutorisations);
}

void LireAutorisation(TypeUA_Admin_Etu AItem, bool& AValeur, const R& AAutorisations)
{
    LireAutorisation(VersModif(AItem), AValeur, AAutorisations);
}

void EcrireAutorisation(TypeUA_Modif_Ens AItem, R& AAutorisations, bool AValeur)
{
    Ecrire(Item(ItemsEns, AItem), AAutorisations, AValeur);
}

void EcrireAutorisation(TypeUA_Admin_Ens AItem, R& AAutorisations, bool AValeur)
{
    EcrireAutorisation(VersModif(AItem), AAutorisations, AValeur);
}

void EcrireAutorisation(TypeUA_Modif_Etu AItem, R& AAutorisations, bool AValeur)
{
    Ecrire(Item(ItemsEtu, AItem), AAutorisations, AValeur);
    // editing bodies and fundings needs seeing them
    if (AItem == TypeUA_Modif_Etu::TUAMEtu_Fin_Editer && AValeur) AAutorisations.FinConsulter = true;
}

void EcrireAutorisation(TypeUA_Admin_Etu AItem, R& AAutorisations, bool AValeur)
{
    EcrireAutorisation(VersModif(AItem), AAutorisations, AValeur);
}
