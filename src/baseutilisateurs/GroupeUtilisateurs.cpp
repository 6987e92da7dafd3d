/*
 * Applies the user group table's rules: default values, which numbers may be created or modified,
 * and lookups answered by indexes that the base constructor sets up. The administrator group is
 * found in one of two ways: with option bit 0 set, its number is a stored field saved and restored
 * with the table's state; otherwise it is looked up by authorisation. Recording the number also
 * protects that article from modification.
 */
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SAppelInterditDansCeContexte, "Appel de cette fonction interdite dans ce contexte");

namespace {

constexpr uint32_t DelaiDeconnexionParDefaut = 7200;

struct TEtatXiGroupeUtilisateurs : TEtatXiClientServeur
{
    uint32_t NumeroGroupeAdministrateur = 0;
};

} // namespace

TXiGroupeUtilisateurs_Base::TXiGroupeUtilisateurs_Base()
{
    FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
    FIndexAutorisationsNom = CreerIndex(false, {QStringLiteral("Autorisations"), QStringLiteral("Nom")});
    FIndexOrigineCreation = CreerIndexAvecMode({QStringLiteral("OrigineCreation")},
                                               [this](const TypeGroupeUtilisateurs& G) { return ModeIndexOrigineCreation(G); });
}

void TXiGroupeUtilisateurs::ValeursParDefaut(TypeGroupeUtilisateurs& AValeurs)
{
    // Must come first: it resets the record, name included, and would wipe the values set below.
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.Autorisations = TypeGenreAutorisation::GA_Modif;
    AValeurs.DeconnexionAuto = false;
    AValeurs.DelaiDeconnexion = DelaiDeconnexionParDefaut;
    AValeurs.Synchronise = true;
    AValeurs.OrigineCreation = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur;
}

bool TXiGroupeUtilisateurs::PeutCreer(const void* AValeurs)
{
    // The article has no number yet, so the check is on the one it would receive.
    return inherited::PeutCreer(AValeurs) && !FProteges.Contains(ProchainNumero());
}

bool TXiGroupeUtilisateurs::PeutModifier(uint32_t ANumero)
{
    return inherited::PeutModifier(ANumero) && !FProteges.Contains(ANumero);
}

std::unique_ptr<TEtatXi> TXiGroupeUtilisateurs::NouvelEtat() const
{
    return std::make_unique<TEtatXiGroupeUtilisateurs>();
}

void TXiGroupeUtilisateurs::CopierEtatVers(TEtatXi& AEtat) const
{
    inherited::CopierEtatVers(AEtat);
    // The cast relies on the state having been made by NouvelEtat.
    static_cast<TEtatXiGroupeUtilisateurs&>(AEtat).NumeroGroupeAdministrateur = FNumeroGroupeAdministrateur;
}

void TXiGroupeUtilisateurs::CopierEtatDepuis(const TEtatXi& AEtat)
{
    inherited::CopierEtatDepuis(AEtat);
    FNumeroGroupeAdministrateur = static_cast<const TEtatXiGroupeUtilisateurs&>(AEtat).NumeroGroupeAdministrateur;
}

void TXiGroupeUtilisateurs::Vider()
{
    inherited::Vider();
    // FProteges is kept, so numbers protected before emptying are still refused.
    FNumeroGroupeAdministrateur = 0;
}

TypeModeIndexation TXiGroupeUtilisateurs::ModeIndexOrigineCreation(const TypeGroupeUtilisateurs& AGroupe)
{
    const uint8_t o = uint8_t(AGroupe.OrigineCreation);
    // Origins 1 to 9 can each belong to one group; any other, such as 20, stays out of the index
    // and can be shared.
    return o >= 1 && o <= 9 ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonIndexe;
}

uint32_t TXiGroupeUtilisateurs::TrouverParNom(const QString& ANom)
{
    TypeGroupeUtilisateurs cle{};
    cle.Nom = ANom;
    return FIndexNom->Chercher(cle, 0);
}

uint32_t TXiGroupeUtilisateurs::TrouverParOrigineCreation(TypeOrigineCreationGroupeUtilisateur AOrigine)
{
    TypeGroupeUtilisateurs cle{};
    cle.OrigineCreation = AOrigine;
    if (ModeIndexOrigineCreation(cle) == TypeModeIndexation::modeNonIndexe) return 0;
    return FIndexOrigineCreation->Chercher(cle, 0);
}

std::vector<uint32_t> TXiGroupeUtilisateurs::GetGroupesParAutorisation(TypeGenreAutorisation AAutorisation)
{
    TypeGroupeUtilisateurs cle{};
    cle.Autorisations = AAutorisation;
    // The 1 limits the comparison to Autorisations, so the key's empty name plays no part.
    const TArray<uint32_t> n = FIndexAutorisationsNom->GetNumeros(cle, 1);
    return {n.begin(), n.end()};
}

bool TXiGroupeUtilisateurs::EstGroupeAdministrateur(uint32_t ANumero) const
{
    return Valeurs(ANumero).Autorisations == TypeGenreAutorisation::GA_Admin;
}

uint32_t TXiGroupeUtilisateurs::GetNumeroGroupeAdministrateur()
{
    if (ModeGroupeAdministrateurUnique()) return FNumeroGroupeAdministrateur;
    TypeGroupeUtilisateurs cle{};
    cle.Autorisations = TypeGenreAutorisation::GA_Admin;
    // With several administrator groups, the first by name wins: Alpha before Zeta.
    return FIndexAutorisationsNom->Chercher(cle, 1);
}

void TXiGroupeUtilisateurs::SetNumeroGroupeAdministrateur(uint32_t ANumero)
{
    if (!ModeGroupeAdministrateurUnique()) throw Exception(LoadResString(SAppelInterditDansCeContexte));
    // Assigning first would put the new number in the saved state, and a rollback would then keep
    // it.
    ConcretiserTransaction();   // a pending level keeps the number before the change
    FNumeroGroupeAdministrateur = ANumero;
    ProtegerArticle(ANumero);
}
