/*
 * Checks an imported password against length, character classes and forbidden strings, and turns
 * family items into rows of the user base. The password field keeps the text as read apart from
 * its current value, so that a refused password can be checked again later. The family field works
 * in a fixed chain, family, then sub-family, then relation, because each step needs the number
 * found by the one before; a 0 ends the chain. Both need the base handed to them before a run.
 */
#include "baseutilisateurs/import/ChampsImportMotDePasseFamilles.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/CustomCodage.h"
#include <algorithm>

VW_RESOURCESTRING(SMotDePasseDoit, "Le mot de passe doit :");
VW_RESOURCESTRING(SMotDePasseLongueur, "- contenir au moins %d caractères");
VW_RESOURCESTRING(SMotDePasseChiffre, "- contenir au moins un caractère numérique");
VW_RESOURCESTRING(SMotDePasseLettre, "- contenir au moins une lettre");
VW_RESOURCESTRING(SMotDePasseSpecial, "- contenir au moins un caractère spécial");
VW_RESOURCESTRING(SMotDePasseCasse, "- mélanger des minuscules et des majuscules");
VW_RESOURCESTRING(SMotDePasseInterdit, "- être différent du nom et de l'identifiant");
VW_RESOURCESTRING(SFamilleARenommer, "A renommer");

namespace {

const QString CRLF = QStringLiteral("\r\n");
constexpr int32_t LongueurMaxNomFamille = 30;
constexpr int32_t LongueurMaxMotDePasse = 32;

} // namespace

// --- password -------------------------------------------------------------------------------

TChampImportMotDePasseMD::TChampImportMotDePasseMD(const QString& ANom, bool AObligatoire) : inherited(ANom, AObligatoire) {}

// Empties the forbidden strings, so they have to be added after this call. With no base, or a base
// without password parameters, the minimum length and the options keep their earlier values.
void TChampImportMotDePasseMD::InitialiserOptions(TBaseXiUTI* ABaseUti)
{
    FLongueurMax = LongueurMaxMotDePasse;
    FValDefaut.clear();
    FMotsInterdits.clear();
    if (TParametresSaisieMotsDePasse* p = ABaseUti ? ABaseUti->ParametresSaisieMotsDePasse() : nullptr) {
        FLongueurMin = p->GetTailleMinMotDePasse();
        FOptions = p->GetOptionsGenerationMotDePasse();
    }
}

void TChampImportMotDePasseMD::AjouterMotInterdit(const QString& AMot)
{
    // The binary search relies on the list being sorted, and inserting at the position found keeps
    // it so. The comparison is case-sensitive: "Dupont" and "dupont" make two entries.
    const auto i = std::lower_bound(FMotsInterdits.begin(), FMotsInterdits.end(), AMot);
    if (i == FMotsInterdits.end() || *i != AMot) FMotsInterdits.insert(i, AMot);
}

void TChampImportMotDePasseMD::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    // A null format counts as text. The other formats follow the plain string rules, without the
    // policy, and leave the value as read and the refusal message untouched.
    if (AFormat && AFormat->TypeFormat() != TypeFormatImportExport::ieFormatString) {
        inherited::SetFrom(AVal, AFormat, AAutoCorrection);
        return;
    }
    // The text is taken without trimming, since spaces may be part of a password: " abcdef1 "
    // keeps both of its own.
    FVal = AVal;
    FValeurSaisie = AVal;
    FMessageRefus = ValiderMotDePasse();
}

void TChampImportMotDePasseMD::InitialiserValeur()
{
    inherited::InitialiserValeur();
    // Left in place, the previous record's password would come back through RevaliderMotDePasse.
    FValeurSaisie.clear();
    FMessageRefus.clear();
}

QString TChampImportMotDePasseMD::RevaliderMotDePasse()
{
    // nothing was read in the text format: the value stays as the other formats set it
    if (FValeurSaisie.isEmpty()) return {};
    // An earlier refusal has replaced FVal with the default, so the check starts again from the
    // text as read.
    FVal = FValeurSaisie;
    FMessageRefus = ValiderMotDePasse();
    return FMessageRefus;
}

// Checks FVal itself and overwrites it on refusal, so a second call would judge the default;
// callers put the value back first.
QString TChampImportMotDePasseMD::ValiderMotDePasse()
{
    using C = TypeClasseCaracteres;
    TypeClassesCaracteres manquants;
    bool tropCourt = false, repetitions = false, chaines = false;
    const bool valide = TCustomCodage::VerifierString(FVal, FLongueurMin, false, TUtilitaireMotDePasse::ClassesObligatoires(FOptions),
                                                      std::span<const QString>(FMotsInterdits.cbegin(), FMotsInterdits.cend()),
                                                      OccurencesSansLimite, manquants, tropCourt, repetitions, chaines);
    // the check above refuses only a password equal to a forbidden string; one that contains the
    // user's name or login is refused as well
    for (const QString& mot : FMotsInterdits)
        if (!mot.isEmpty() && FVal.contains(mot, Qt::CaseInsensitive)) chaines = true;
    // The loop above can refuse a password that the general check accepted: "MonDupont1" contains
    // "dupont".
    if (valide && !chaines) return {};
    QString lignes;
    if (tropCourt) lignes += Format(LoadResString(SMotDePasseLongueur), FLongueurMin) + CRLF;
    if (manquants.Contient(C::ccChiffres)) lignes += LoadResString(SMotDePasseChiffre) + CRLF;
    if (manquants.Contient(C::ccLettres)) lignes += LoadResString(SMotDePasseLettre) + CRLF;
    if (manquants.Contient(C::ccSpeciaux)) lignes += LoadResString(SMotDePasseSpecial) + CRLF;
    // One line covers both cases: "abcdef" lacks only capitals and gets the same text as "ABCDEF".
    if (manquants.Contient(C::ccMinuscules) || manquants.Contient(C::ccMajuscules)) lignes += LoadResString(SMotDePasseCasse) + CRLF;
    if (chaines) lignes += LoadResString(SMotDePasseInterdit) + CRLF;
    FVal = FValDefaut;
    if (lignes.isEmpty()) return {};
    return CRLF + LoadResString(SMotDePasseDoit) + CRLF + lignes;
}

// --- families -------------------------------------------------------------------------------

TChampImportFamillesUTI::TChampImportFamillesUTI(const QString& ANom, bool AObligatoire, TypeGenreFamilleBU AGenre)
    : inherited(ANom, AObligatoire, LongueurMaxNomFamille, LongueurMaxNomFamille), FGenre(AGenre)
{
}

void TChampImportFamillesUTI::SetBase(TBaseXiUTI* ABase, bool ADroitAffecterFamille)
{
    FBaseXiUTI = ABase;
    FDroitAffecterFamille = ADroitAffecterFamille;
}

// The number returned comes from the name index, before or after the creation. The kind AGenre
// serves only to create: an existing family of another kind is returned too, and it is the
// sub-family step that turns it down.
uint32_t TChampImportFamillesUTI::ChercherOuCreerUneFamille(const QString& ANom, TypeGenreFamilleBU AGenre, bool& AEstCree)
{
    AEstCree = false;
    if (!FBaseXiUTI || ANom.isEmpty()) return 0;
    TXiFamilleBU* table = FBaseXiUTI->XiFamilleBU();
    TypeFamilleBU cle{};
    cle.Nom = ANom;
    uint32_t n = table->IndexNom()->Chercher(cle, 1);
    if (n != 0) return n;
    try {
        uint32_t cree = 0;
        FBaseXiUTI->Service<IServiceFamilleBU>()->Creer(ANom, TypeGenresFamillesBU{AGenre}, cree);
        // Searching again makes the index the judge: a creation counts only once the family can be
        // found by name.
        n = table->IndexNom()->Chercher(cle, 1);
        AEstCree = n != 0;
    } catch (const std::exception&) {
        // the service refused: the item is left out
    }
    return n;
}

uint32_t TChampImportFamillesUTI::ChercherOuCreerUneSousFamille(const QString& ANom, uint32_t ANumeroFamille,
                                                                TypeGenreFamilleBU AGenre, bool& AEstCree)
{
    AEstCree = false;
    if (!FBaseXiUTI || ANom.isEmpty() || ANumeroFamille == 0) return 0;
    TypeFamilleBU famille{};
    // A family that has vanished, has no name or lacks the wanted kind receives no sub-family.
    if (!FBaseXiUTI->XiFamilleBU()->TryGetArticle(ANumeroFamille, famille) || famille.Nom.isEmpty()
        || !famille.GenresFamilles.Contient(AGenre))
        return 0;
    TXiSousFamilleBU* table = FBaseXiUTI->XiSousFamilleBU();
    TypeSousFamilleBU cle{};
    cle.Nom = ANom;
    // The family is part of the key, so the same sub-family name can exist under two families.
    cle.NumeroFamille = ANumeroFamille;
    uint32_t n = table->IndexFamilleNom()->Chercher(cle, 2);
    if (n != 0) return n;
    try {
        uint32_t cree = 0;
        FBaseXiUTI->Service<IServiceSousFamilleBU>()->Creer(ANom, ANumeroFamille, cree);
        n = table->IndexFamilleNom()->Chercher(cle, 2);
        AEstCree = n != 0;
    } catch (const std::exception&) {
    }
    // Still 0 when the service raised an exception.
    return n;
}

uint32_t TChampImportFamillesUTI::ChercherOuCreerUneRelationFamilleRessource(uint32_t ANumeroFamille, uint32_t ANumeroSousFamille,
                                                                             uint32_t ARessource, TypeGenreFamilleBU AGenre,
                                                                             bool& AEstCree)
{
    AEstCree = false;
    if (!FBaseXiUTI || ANumeroSousFamille == 0) return 0;
    TXiRelationFamilleBU* table = FBaseXiUTI->XiRelationFamilleBU();
    uint32_t n = table->ChercherRelation(AGenre, ARessource, ANumeroFamille, ANumeroSousFamille);
    if (n != 0) return n;
    try {
        uint32_t cree = 0;
        // The service receives the sub-family alone, while the searches before and after it also
        // use the family number.
        FBaseXiUTI->Service<IServiceRelationFamilleBU>()->Creer(AGenre, ARessource, ANumeroSousFamille, cree);
        n = table->ChercherRelation(AGenre, ARessource, ANumeroFamille, ANumeroSousFamille);
        AEstCree = n != 0;
    } catch (const std::exception&) {
    }
    return n;
}

void TChampImportFamillesUTI::CreerEtAssocierUneFamille(const QString& AValeur, int32_t ARessource)
{
    QString famille, sousFamille;
    DecouperItem(AValeur, famille, sousFamille);
    // An item such as "<Classe>" stops here, before even the family is created.
    if (sousFamille.isEmpty()) return;
    // FNomSousChamp is empty for a field without sub-fields, and the name then ends with the
    // space.
    if (famille.isEmpty()) famille = LoadResString(SFamilleARenommer) + u' ' + FNomSousChamp;
    // Cut before the search: two names that differ only after the 30th character lead to the same
    // family.
    famille = famille.left(FLgMaxFamille);
    sousFamille = sousFamille.left(FLgMaxSousFamille);
    bool cree = false;
    const uint32_t numeroFamille = ChercherOuCreerUneFamille(famille, FGenre, cree);
    if (numeroFamille == 0) return;
    // Counted at once, so the family stays counted even if a later step fails.
    if (cree) ++FNbCreationFamille;
    const uint32_t numeroSousFamille = ChercherOuCreerUneSousFamille(sousFamille, numeroFamille, FGenre, cree);
    if (numeroSousFamille == 0) return;
    if (cree) ++FNbCreationSousFamille;
    // The right governs the link alone; the family and sub-family have been created by now.
    if (!FDroitAffecterFamille) return;
    // The flag can be reused because each of the three methods resets it on entry.
    if (ChercherOuCreerUneRelationFamilleRessource(numeroFamille, numeroSousFamille, uint32_t(ARessource), FGenre, cree) != 0 && cree)
        ++FNbCreationRelationFamille;
}
