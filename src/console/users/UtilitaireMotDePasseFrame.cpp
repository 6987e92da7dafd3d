/*
 * Checks a password against the rules in force and turns the outcome into one row per rule.
 * Verifier runs the inherited VerifContrainte and gathers its findings in a TypeErreursMotDePasse;
 * LignesMarquees combines those findings with the same rules into a map of rows, each met or not.
 * From that map a viewer is filled, the broken rules are listed as texts, or a modal box is
 * opened. The methods are static and keep nothing between calls, so the check and the rows must be
 * given the same rules.
 */
#include "console/users/UtilitaireMotDePasseFrame.h"

#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "application/identite/InformationsSession.h"
#include "core/ResourceString.h"

#include <memory>

VW_RESOURCESTRING(SUMFModificationImpossibleMdp, "Modification impossible");

bool TUtilitaireMotDePasseFrame::Verifier(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                          const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                          bool AInterdireMDPIdentique, bool AMotDePasseIdentique, TypeErreursMotDePasse& AErreurs)
{
    // Clearing first lets a caller reuse one structure: a finding left by an earlier password
    // can't survive into this check.
    AErreurs = {};
    const bool ok = VerifContrainte(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique,
                                    AMotDePasseIdentique, AErreurs.Manquants, AErreurs.TropCourt, AErreurs.Repetitions,
                                    AErreurs.Chaines);
    // VerifContrainte has no output for this finding, so it is worked out here. Both flags are
    // needed: a password equal to the current one is no error while identity is allowed.
    AErreurs.Identique = AInterdireMDPIdentique && AMotDePasseIdentique;
    return ok;
}

// Whether a row exists depends on the rules alone, and its mark on AErreurs, so the same rows come
// out before and after a check. With a minimum of 8, the digit option and findings holding just
// TropCourt, the result is Taille false and Chiffre true.
TypeLignesContraintesMDP TUtilitaireMotDePasseFrame::LignesMarquees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                                    bool AAvecChainesInterdites, bool AInterdireMDPIdentique,
                                                                    const TypeErreursMotDePasse* AErreurs)
{
    using O = TypeOptionGenerationMotDePasse;
    using C = TypeClasseCaracteres;
    // Without findings every class counts as missing, so the rows start as not met; the rows that
    // read AErreurs directly get the same result from their null test.
    const auto manque = [&](C AClasse) { return !AErreurs || AErreurs->Manquants.Contient(AClasse); };
    TypeLignesContraintesMDP r;
    if (ATailleMin > 0) r[TLigneAAfficher::Taille] = AErreurs && !AErreurs->TropCourt;
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnChiffre)) r[TLigneAAfficher::Chiffre] = !manque(C::ccChiffres);
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUneLettre)) r[TLigneAAfficher::Lettre] = !manque(C::ccLettres);
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnCaractereSpecial)) r[TLigneAAfficher::Special] = !manque(C::ccSpeciaux);
    // One row stands for two character classes, so both must be present: if Manquants holds
    // ccMajuscules alone, the first test is true, the second false, and the row is not met.
    if (AOptions.Contient(O::OGMDP_AvecMelangeMinusculeMajuscule))
        r[TLigneAAfficher::MajMin] = !manque(C::ccMinuscules) && !manque(C::ccMajuscules);
    if (AAvecChainesInterdites) r[TLigneAAfficher::Login] = AErreurs && !AErreurs->Chaines;
    if (AInterdireMDPIdentique) r[TLigneAAfficher::NouveauMDP] = AErreurs && !AErreurs->Identique;
    return r;
}

void TUtilitaireMotDePasseFrame::AfficherLignes(TViewerContraintesMDP* AViewer, int32_t ATailleMin,
                                                const TypeLignesContraintesMDP& ALignes, bool AAvecCoches)
{
    // A null viewer is accepted, so VerifContraintesUpdateFrame can be called just for its answer
    // and for ALignes.
    if (!AViewer) return;
    AViewer->AfficherContraintes(ATailleMin, ALignes, AAvecCoches);
    // "Le mot de passe doit :" over no rule says nothing
    AViewer->setVisible(!ALignes.empty());
}

TViewerContraintesMDP* TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(QWidget* AParent, int32_t ATailleMin,
                                                                                    const TypeOptionsGenerationMotDePasse& AOptions,
                                                                                    bool AAvecChainesInterdites,
                                                                                    bool AInterdireMDPIdentique, int32_t ALargeur)
{
    // AParent becomes the Qt parent and so deletes the viewer; with a null AParent that falls to
    // the caller.
    auto* viewer = new TViewerContraintesMDP(AParent);
    viewer->SetTailleAuto(ALargeur, 4000);
    // Null findings mean that no check has run. The false values this gives are not drawn as
    // crosses, because the last argument asks for rows without marks.
    AfficherLignes(viewer, ATailleMin, LignesMarquees(ATailleMin, AOptions, AAvecChainesInterdites, AInterdireMDPIdentique, nullptr),
                   false);
    return viewer;
}

bool TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                             const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                                             bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                                             TViewerContraintesMDP* AViewer, TypeLignesContraintesMDP* ALignes)
{
    TypeErreursMotDePasse erreurs;
    const bool ok =
        Verifier(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique, AMotDePasseIdentique, erreurs);
    // The Login row depends here on the list being non-empty, whereas
    // CreateViewerInitialiseSansCoches takes a flag. The two must agree, or the row appears or
    // vanishes at the first check.
    const TypeLignesContraintesMDP lignes =
        LignesMarquees(ATailleMin, AOptions, !AChainesInterdites.isEmpty(), AInterdireMDPIdentique, &erreurs);
    AfficherLignes(AViewer, ATailleMin, lignes, true);
    if (ALignes) *ALignes = lignes;
    return ok;
}

RefPtr<IInformationApplication> TUtilitaireMotDePasseFrame::InformationOuProcessus(IInformationApplication* AInformation)
{
    // A given AInformation wins and no lookup is made; since the result can be null, callers must
    // test it before use.
    RefPtr<IInformationApplication> r(AInformation);
    if (!r) TryGetInformationApplication(r);
    return r;
}

QStringList TUtilitaireMotDePasseFrame::ReglesNonRespectees(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                            const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique)
{
    TypeErreursMotDePasse erreurs;
    QStringList r;
    if (Verifier(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique, AMotDePasseIdentique, erreurs))
        return r;
    // The map is a temporary, but the range-for keeps it alive for the whole loop, so the
    // references bound here stay valid.
    for (const auto& [ligne, respectee] :
         LignesMarquees(ATailleMin, AOptions, !AChainesInterdites.isEmpty(), AInterdireMDPIdentique, &erreurs))
        if (!respectee) r << TViewerContraintesMDP::TexteLigne(ligne, ATailleMin);
    // refused for a reason none of the lines names: still a refusal
    if (r.isEmpty()) r << TViewerContraintesMDP::TexteLigne(TLigneAAfficher::Taille, ATailleMin);
    return r;
}

bool TUtilitaireMotDePasseFrame::VerifContraintesMessageVW(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions,
                                                           const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                                           bool AInterdireMDPIdentique, bool AMotDePasseIdentique)
{
    // Tested before the check because the placeholder is display text: let through, it would be
    // judged as a typed password and could open the box.
    if (AMotDePasse == QStringView(MotDePasseMasque)) return false;
    TypeErreursMotDePasse erreurs;
    if (Verifier(ATailleMin, AOptions, AMotDePasse, AChainesInterdites, AInterdireMDPIdentique, AMotDePasseIdentique, erreurs))
        return true;
    const TypeLignesContraintesMDP lignes =
        LignesMarquees(ATailleMin, AOptions, !AChainesInterdites.isEmpty(), AInterdireMDPIdentique, &erreurs);
    // Made without a parent, since the box that will show it doesn't exist yet; it is handed over
    // in CreerFiche below.
    auto* viewer = new TViewerContraintesMDP();
    // what a screen reader says of the picture-marked rules: the broken ones
    QStringList cassees;
    for (const auto& [ligne, respectee] : lignes)
        if (!respectee) cassees << TViewerContraintesMDP::TexteLigne(ligne, ATailleMin);
    viewer->setAccessibleDescription(cassees.join(u'\n'));
    std::unique_ptr<TVWBoiteDeDialogueGenerale> boite(CreerFiche<TVWBoiteDeDialogueGenerale>(
        GetFichePremierPlan(), TVWBDBoutons{TVWBDBouton::VWBFermer}, LoadResString(SUMFModificationImpossibleMdp), viewer));
    // laid out at the box's width, then again at the width the box took for it
    viewer->SetTailleAuto(boite->Contenu()->width(), 4000);
    viewer->AfficherContraintes(ATailleMin, lignes, true);
    boite->CalculerTaille(true);
    viewer->SetTailleAuto(boite->TailleControle().width(), 4000);
    viewer->AfficherContraintes(ATailleMin, lignes, true);
    boite->CalculerTaille(true);
    // exec blocks until the user closes the box; boite then destroys it as the method returns.
    boite->exec();
    return false;
}
