/*
 * Implements the family tables and the lookups over them, from families down to the relations that
 * attach an element to a sub-family. Lookups fill the leading fields of an index key and ask for
 * the records that match that many fields, so the field order given to CreerIndex decides both
 * which searches work and the order of their results. The relation table refers to families,
 * sub-families and elements, and these references block the removal of a record still in use. The
 * display queries turn record numbers into names.
 */
#include "baseutilisateurs/FamilleBU.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include <algorithm>

VW_RESOURCESTRING(SGenreFamilleUtilisateurs, "Utilisateurs");
VW_RESOURCESTRING(SGenreFamilleGroupesUtilisateurs, "Profils d'utilisation");

QString TexteGenreFamilleBU(TypeGenreFamilleBU AGenre)
{
    switch (AGenre) {
    case TypeGenreFamilleBU::GFBU_Utilisateur: return LoadResString(SGenreFamilleUtilisateurs);
    case TypeGenreFamilleBU::GFBU_GroupeUtilisateurs: return LoadResString(SGenreFamilleGroupesUtilisateurs);
    }
    // Reached by a value cast from a number outside the enum; the caller gets an empty text.
    return {};
}

QString TexteGenresFamillesBU(TypeGenresFamillesBU AGenres)
{
    QStringList textes;
    // The set occupies one byte, hence eight possible members, whatever the enum currently names.
    for (int32_t o = 0; o < 8; ++o)
        if (AGenres.Contient(static_cast<TypeGenreFamilleBU>(o))) textes << TexteGenreFamilleBU(static_cast<TypeGenreFamilleBU>(o));
    // Sorted as a user reads them, not in enum order: users and groups together give "Profils
    // d'utilisation, Utilisateurs".
    std::sort(textes.begin(), textes.end(), [](const QString& A, const QString& B) { return ComparerChainesUtilisateur(A, B) < 0; });
    return textes.join(QStringLiteral(", "));
}

// --- Families

TXiFamilleBU_Base::TXiFamilleBU_Base()
{
    FIndexGUID = CreerIndex(true, {QStringLiteral("GUID")});
    FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
}

std::vector<uint32_t> TXiFamilleBU::GetFamillesDuGenre(TypeGenreFamilleBU AGenre)
{
    std::vector<uint32_t> r;
    // A one-byte set has room for kinds 0 to 7, so a larger value is turned away before the
    // membership test.
    if (uint8_t(AGenre) > 7) return r;
    // Walking the name index, not the record numbers, is what puts the result in name order.
    for (uint32_t n : FIndexNom->TousLesNumeros())
        if (Valeurs(n).GenresFamilles.Contient(AGenre)) r.push_back(n);
    return r;
}

// --- Sub-families

TXiSousFamilleBU_Base::TXiSousFamilleBU_Base(TXiFamilleBU* AFamilles) : FFamilles(AFamilles)
{
    // Unique on the pair, so two families may each have an "Anglais" but one family can't have it
    // twice.
    FIndexFamilleNom = CreerIndex(true, {QStringLiteral("NumeroFamille"), QStringLiteral("Nom")});
    FIndexGUID = CreerIndex(true, {QStringLiteral("GUID")});
}

void TXiSousFamilleBU_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroFamille")}, FFamilles, false);
}

std::vector<uint32_t> TXiSousFamilleBU::GetSousFamillesDeFamille(uint32_t ANumeroFamille)
{
    TypeSousFamilleBU cle{};
    cle.NumeroFamille = ANumeroFamille;
    // Compares the first key field only. The second field, Nom, then orders the matches, which
    // gives the list by name.
    const TArray<uint32_t> n = FIndexFamilleNom->GetNumeros(cle, 1);
    return {n.begin(), n.end()};
}

// --- Relations

TXiRelationFamilleBU_Base::TXiRelationFamilleBU_Base(TXiFamilleBU* AFamilles, TXiClientServeur_* AGroupesUtilisateurs,
                                                     TXiSousFamilleBU* ASousFamilles, TXiClientServeur_* AUtilisateurs)
    : FFamilles(AFamilles), FGroupesUtilisateurs(AGroupesUtilisateurs), FSousFamilles(ASousFamilles), FUtilisateurs(AUtilisateurs)
{
    // The field order serves three searches: two fields find all relations of an element, three
    // restrict them to a family, four find a single relation. Reordering the fields would break
    // the shorter searches.
    FIndexPrincipal = CreerIndex(true, {QStringLiteral("GenreElement"), QStringLiteral("NumeroElement"),
                                        QStringLiteral("NumeroFamille"), QStringLiteral("NumeroSousFamille")});
    FIndexFamilleGenre = CreerIndex(false, {QStringLiteral("NumeroFamille"), QStringLiteral("GenreElement")});
    FIndexSousFamille = CreerIndex(false, {QStringLiteral("NumeroSousFamille")});
}

void TXiRelationFamilleBU_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroFamille")}, FFamilles, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroSousFamille")}, FSousFamilles, false);
    // GenreElement selects the table in which NumeroElement must exist. The final false refuses
    // element 0.
    DeclarerReferencesParGenre(TypeInfo<TypeGenreFamilleBU>(), false, {QStringLiteral("NumeroElement")},
                               QStringLiteral("GenreElement"), false);
}

uint32_t TXiRelationFamilleBU::ChercherRelation(TypeGenreFamilleBU AGenre, uint32_t ANumeroElement, uint32_t ANumeroFamille,
                                                uint32_t ANumeroSousFamille)
{
    TypeRelationFamilleBU cle{};
    cle.GenreElement = AGenre;
    cle.NumeroElement = ANumeroElement;
    cle.NumeroFamille = ANumeroFamille;
    cle.NumeroSousFamille = ANumeroSousFamille;
    return FIndexPrincipal->Chercher(cle, 0);
}

std::vector<uint32_t> TXiRelationFamilleBU::GetRelationsDeFamille(uint32_t ANumeroFamille)
{
    TypeRelationFamilleBU cle{};
    cle.NumeroFamille = ANumeroFamille;
    // The kind is left out of the comparison, so relations of users and of groups both come back,
    // grouped by kind.
    const TArray<uint32_t> n = FIndexFamilleGenre->GetNumeros(cle, 1);
    return {n.begin(), n.end()};
}

std::vector<uint32_t> TXiRelationFamilleBU::GetRelationsDeSousFamille(uint32_t ANumeroSousFamille)
{
    TypeRelationFamilleBU cle{};
    cle.NumeroSousFamille = ANumeroSousFamille;
    const TArray<uint32_t> n = FIndexSousFamille->GetNumeros(cle, 1);
    return {n.begin(), n.end()};
}

std::vector<uint32_t> TXiRelationFamilleBU::GetRelationsDeLElementDansFamille(uint32_t ANumeroFamille, uint32_t ANumeroElement,
                                                                              TypeGenreFamilleBU AGenre)
{
    TypeRelationFamilleBU cle{};
    cle.GenreElement = AGenre;
    cle.NumeroElement = ANumeroElement;
    cle.NumeroFamille = ANumeroFamille;
    // With kind, element and family fixed, the remaining field NumeroSousFamille orders the
    // result. GetSousFamillesDeLElement relies on that order.
    const TArray<uint32_t> n = FIndexPrincipal->GetNumeros(cle, 3);
    return {n.begin(), n.end()};
}

std::vector<uint32_t> TXiRelationFamilleBU::GetRelationsDeLElement(uint32_t ANumeroElement, TypeGenreFamilleBU AGenre)
{
    TypeRelationFamilleBU cle{};
    cle.GenreElement = AGenre;
    cle.NumeroElement = ANumeroElement;
    const TArray<uint32_t> n = FIndexPrincipal->GetNumeros(cle, 2);
    return {n.begin(), n.end()};
}

std::vector<uint32_t> TXiRelationFamilleBU::GetSousFamillesDeLElement(uint32_t ANumeroFamille, uint32_t ANumeroElement,
                                                                      TypeGenreFamilleBU AGenre)
{
    std::vector<uint32_t> r;
    for (uint32_t n : GetRelationsDeLElementDansFamille(ANumeroFamille, ANumeroElement, AGenre)) {
        const uint32_t s = Valeurs(n).NumeroSousFamille;
        // The numbers arrive ascending and are appended as met, so the result stays ascending.
        if (std::find(r.begin(), r.end(), s) == r.end()) r.push_back(s);
    }
    return r;
}

// --- Display queries

QString TRequetesVisuFamilleBU::NomFamille(uint32_t ANumero) const
{
    TypeFamilleBU f;
    // A number whose record has been deleted gives an empty name here instead of an error.
    return FFamilles->TryGetArticle(ANumero, f) ? f.Nom : QString();
}

QString TRequetesVisuFamilleBU::NomSousFamille(uint32_t ANumero) const
{
    TypeSousFamilleBU s;
    return FSousFamilles->TryGetArticle(ANumero, s) ? s.Nom : QString();
}

QString TRequetesVisuFamilleBU::NomsSousFamilles(const std::vector<uint32_t>& ANumeros) const
{
    QStringList noms;
    // The sort drops unknown numbers, so Valeurs is called for existing records only, and the
    // false keeps duplicates. Numbers {Espagnol, 99, Anglais, Anglais} of one family give
    // "Anglais, Anglais, Espagnol" when 99 doesn't exist.
    for (uint32_t n : FSousFamilles->IndexFamilleNom()->TrierNumeros(ANumeros, false)) noms << FSousFamilles->Valeurs(n).Nom;
    return noms.join(QStringLiteral(", "));
}
