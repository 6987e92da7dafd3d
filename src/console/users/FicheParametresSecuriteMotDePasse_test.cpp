// The password policy frame and its dialog over a user base whose session is a real one (the
// connected user and the security right of the administrative sessions) and whose controller
// service is a fake that journals every call and may refuse one: the letter and mixed-case boxes
// that follow each other, the advice by length and options, lengths outside the list, the age
// that follows the expiry policy, the rights, the refused change that shows the stored policy
// again, and the dialog in France and outside it.
#include "console/users/FicheParametresSecuriteMotDePasse.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "testing/BoitesRelevees.h"
#include "testing/PageGalerie.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {

using OMdp = TypeOptionGenerationMotDePasse;
using PPMdp = TypePolitiqueChangementMotDePassePerime;
using FUMdp = TypeFonctionUtilisateur;

// Yields IServiceParametresSaisieMotsDePasseBouchonne, the stub base of the fake below, which then
// has to override just the four policy calls the tests journal.
VW_BU_SERVICE_BOUCHONNE(IServiceParametresSaisieMotsDePasse, VW_SERVICE_IServiceParametresSaisieMotsDePasse)

// The controller's policy service: each call journaled with its value; a refused method raises
// the server's message; an accepted one reaches the replica only when the test says so, as the
// command flow would later.
class TServicePolitiqueEssai : public IServiceParametresSaisieMotsDePasseBouchonne
{
    VW_CLASS(TServicePolitiqueEssai, IServiceParametresSaisieMotsDePasseBouchonne)
public:
    // ABase is kept as a plain pointer and dereferenced whenever an accepted call is passed on to
    // the replica, so the base must outlive the last call. In the bench, B is declared before
    // Service, hence destroyed after it.
    TServicePolitiqueEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // Method names without their value: "ModifierTailleMinMotDePasse" refuses that call whatever
    // the length sent. Empty, nothing is refused.
    std::set<QString> Refus;
    // True writes an accepted value into the replica within the call itself. False leaves the
    // replica as it was, so a test can tell the frame's own copy of the policy from the stored
    // one.
    bool Repercuter = true;

    // The four overrides share one text format, the method name, a space, then the value. Both the
    // refusal lookup and the expected journals depend on it, so a change of wording here must be
    // made in the tests too.
    void ModifierTailleMinMotDePasse(int32_t A) override
    {
        Appel(QStringLiteral("ModifierTailleMinMotDePasse %1").arg(A), [&](auto* p) { p->SetTailleMinMotDePasse(A); });
    }
    // The option set is journaled as its bit value: letter (1) with mixed case (8) reads 9, letter
    // with digit (2) reads 3.
    void ModifierOptionsGenerationMotDePasse(TypeOptionsGenerationMotDePasse A) override
    {
        Appel(QStringLiteral("ModifierOptionsGenerationMotDePasse %1").arg(TMethodesOptionsGenerationMotDePasse::EnsembleEnCardinal(A)),
              [&](auto* p) { p->SetOptionsGenerationMotDePasse(A); });
    }
    void ModifierDureeMaximumMotDePasse(int32_t A) override
    {
        Appel(QStringLiteral("ModifierDureeMaximumMotDePasse %1").arg(A), [&](auto* p) { p->SetDureeMaximumMotDePasse(A); });
    }
    // Journals the ordinal of the policy, 0 for PCMPP_Aucune, which the tests compare with the
    // index chosen in the combo box.
    void SetPolitiqueChangementMotDePassePerime(PPMdp A) override
    {
        Appel(QStringLiteral("SetPolitiqueChangementMotDePassePerime %1").arg(int(Ordinal(A))),
              [&](auto* p) { p->SetPolitiqueChangementMotDePassePerime(A); });
    }

private:
    template <typename F>
    void Appel(const QString& ATexte, F&& AChangement)
    {
        // Journaled before the refusal is decided, so a refused call counts too and a test can see
        // that it was sent once and not retried.
        Journal->Appels << ATexte;
        // Keeps the text before the first space: "ModifierTailleMinMotDePasse 14" is looked up as
        // "ModifierTailleMinMotDePasse". The throw leaves before the replica is touched, so the
        // stored policy stays the one to show again.
        if (Refus.count(ATexte.section(u' ', 0, 0))) throw Exception(QStringLiteral("Valeur refusée par le contrôleur"));
        if (Repercuter) AChangement(FBase->ParametresSaisieMotsDePasse());
    }
    TBaseXiUTI* FBase;
};

// Gives the base a session provider whose current session the bench can set: the bench writes
// through Courante, and whoever asks this provider reads the same object through the read-only
// accessor.
class TSessionsPolitiqueEssai : public TGestionSessionsUtilisateursEssai
{
    VW_CLASS(TSessionsPolitiqueEssai, TGestionSessionsUtilisateursEssai)
public:
    RefPtr<IAccesseurSessionCourante> Courante{CreerGestionSessionCourante()};
    RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() override { return Courante; }
};

// A replica whose current session is the given user's, with the administrative security right.
struct TBancPolitique
{
    // Declared before B because the base is built on a pointer to this provider; members are
    // destroyed in reverse order, so the provider goes after the base.
    RefPtr<TSessionsPolitiqueEssai> Sessions{NewObject<TSessionsPolitiqueEssai>()};
    TBaseUTIEssai B;
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServicePolitiqueEssai> Service;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;
    // Message boxes are recorded as one string each, "title | message", instead of waiting for a
    // click; the refusal test compares that exact form.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
    std::unique_ptr<TFrameParametreMotDePasse> Frame;
    QWidget Parent;

    // AAvecService false leaves Service null and registers no policy service in the proxy list,
    // which is how the "sans service" case is made.
    TBancPolitique(TypeFonctionsUtilisateur AFonctions, bool AAvecService = true)
    {
        // Replaces the base held by B with one that asks Sessions for its session. The pointers
        // taken from B.Base further down must therefore be read after this reset.
        B.Base.reset(NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, static_cast<IGestionSessionsUtilisateurs*>(Sessions.Get()), nullptr,
                                           uint8_t(0)));
        // The replaced base has fresh tables and queries, so they are given B's cipher supplier
        // here, ahead of PreparerChargement.
        for (int32_t i = 0; i < B->NombreTables(); ++i) B->GetTable(i)->SetFournisseurChiffreurs(B.Fournisseur.Get());
        for (int32_t i = 0; i < B->NombreRequetes(); ++i) B->GetRequetes(i)->SetFournisseurChiffreurs(B.Fournisseur.Get());
        B->PreparerChargement();
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(B.Base.get());
        if (AAvecService) Service = NewObject<TServicePolitiqueEssai>(Interlocuteur->GetListeProxies(), &Journal, B.Base.get());
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), Interlocuteur.Get(), nullptr);
        // The user must exist in the base before the session is built: Utilisateur returns a
        // number, which IdentDeNumero turns into the identifier that TQuiUTI carries.
        const uint32_t n = B.Utilisateur(QStringLiteral("admin"), AFonctions);
        auto* qui = NewObject<TQuiUTI>(Gestion.Get(), int32_t(B->XiUtilisateur()->IdentDeNumero(n)));
        RefPtr<ISessionUtilisateur> session(NewObject<TSessionUtilisateur>(TypeGenreSession::gsClientExecutable, TGUID::Creer(),
                                                                           QList<RefPtr<IInterface>>{}, TGUID{}, qui,
                                                                           TypeInfosConnexionSession{},
                                                                           QList<RefPtr<IRemplisseurSessionUtilisateur>>{}));
        // The right is built on the same user as the session and attached before the session
        // becomes current, so no one can read a current session that still lacks it.
        RefPtr<IDroitGestionSecuriteUTI> droit(NewObject<TDroitGestionSecuriteUTIAdministratifMD>(Gestion.Get(), qui));
        session->AjouterExtension(IDroitGestionSecuriteUTI::IID, droit.Get());
        Sessions->Courante->AffecterSessionCourante(session.Get());
    }
    ~TBancPolitique()
    {
        // The frame goes first, while the base, the session and the parent widget still exist.
        // Parent is declared after Frame and so would be destroyed before it; a Qt parent deletes
        // its remaining children, and the unique_ptr would then delete the same frame again.
        Frame.reset();
        Sessions->Courante->AffecterSessionCourante(nullptr);
        // Detaches the base from the interlocutor before the proxy list is emptied, so the base no
        // longer refers to it when the members are destroyed.
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
    TParametresSaisieMotsDePasse* Stockee() const { return B->ParametresSaisieMotsDePasse(); }
    // Writes straight into the replica, past the service, so the journal stays empty and holds
    // just what the frame sends. Call it before Ouvrir, since the frame shows the policy it finds
    // when it is initialised.
    void Stocker(int32_t ATaille, TypeOptionsGenerationMotDePasse AOptions, PPMdp APolitique = PPMdp::PCMPP_Aucune, int32_t ADuree = 90)
    {
        Stockee()->SetTailleMinMotDePasse(ATaille);
        Stockee()->SetOptionsGenerationMotDePasse(AOptions);
        Stockee()->SetPolitiqueChangementMotDePassePerime(APolitique);
        Stockee()->SetDureeMaximumMotDePasse(ADuree);
    }
    // May be called again on the same bench: the previous frame is destroyed before the new one is
    // built. No session provider is passed, so the rights are asked of the base's own, which is
    // Sessions.
    TFrameParametreMotDePasse* Ouvrir(bool AEditable = true, TypePaysDistribution APays = TypePaysDistribution::FRANCE)
    {
        Frame.reset();
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur, APays,
            uint8_t(0)));
        Frame = std::make_unique<TFrameParametreMotDePasse>();
        Frame->Initialiser(&Parent, Gestion.Get(), TUtilitaireMotDePasse::TaillesPossiblesMinMotDePasse(), AEditable, information.Get());
        Parent.resize(600, 500);
        Parent.show();
        return Frame.get();
    }
    // Toggles the box by program. The tests rely on the frame reacting to this as to a user's
    // click, with its handler sending the change.
    static void Cliquer(TVWCheckBox* ACase)
    {
        ACase->SetChecked(!ACase->Checked());
    }
};

// Both functions are needed for the full rights the tests start from; FU_AdminBasePotentiel alone
// is the case where the settings stay disabled in WhoMayChangeWhat.
const TypeFonctionsUtilisateur SuperMdp{FUMdp::FU_SuperAdministrateur, FUMdp::FU_AdminBasePotentiel};

TEST(ParametresSecuriteMotDePasse, TheLetterAndMixedCaseBoxesFollowEachOtherAndEachChangeBuildsOnTheLastAccepted)
{
    TBancPolitique b(SuperMdp);
    b.Stocker(10, {OMdp::OGMDP_AvecAuMoinsUneLettre, OMdp::OGMDP_AvecMelangeMinusculeMajuscule});
    // the replica follows later: each change must start from what was last accepted
    b.Service->Repercuter = false;
    TFrameParametreMotDePasse* f = b.Ouvrir();
    ASSERT_TRUE(f->Super());
    EXPECT_TRUE(f->CBOptionCaractereLettre->Checked());
    EXPECT_TRUE(f->CBOptionMelangerMinusculeMajuscule->Checked());

    // The stored set is letter with mixed case, 1 + 8 = 9. Unchecking the letter takes mixed case
    // with it, and the two boxes must make a single call, with 0.
    TBancPolitique::Cliquer(f->CBOptionCaractereLettre);
    EXPECT_FALSE(f->CBOptionMelangerMinusculeMajuscule->Checked());
    // Expects 2, the digit added to the accepted 0. A frame that started again from the replica,
    // still at 9, would send 11.
    TBancPolitique::Cliquer(f->CBOptionCaractereNumerique);
    // Mixed case needs letters, so checking it brings the letter back in the same call: 2 + 8 + 1
    // = 11.
    TBancPolitique::Cliquer(f->CBOptionMelangerMinusculeMajuscule);
    EXPECT_TRUE(f->CBOptionCaractereLettre->Checked());
    // The special character adds 4, from 11 to 15, and the second click takes it off again, back
    // to 11.
    TBancPolitique::Cliquer(f->CBOptionCaractereSpecial);
    TBancPolitique::Cliquer(f->CBOptionCaractereSpecial);
    // bits: letter 0, digit 1, special 2, mixed 3
    EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("ModifierOptionsGenerationMotDePasse 0"),
                                             QStringLiteral("ModifierOptionsGenerationMotDePasse 2"),
                                             QStringLiteral("ModifierOptionsGenerationMotDePasse 11"),
                                             QStringLiteral("ModifierOptionsGenerationMotDePasse 15"),
                                             QStringLiteral("ModifierOptionsGenerationMotDePasse 11")}));
    // A box would mean that a call was refused or failed; the recorded texts are printed if the
    // check does not hold.
    EXPECT_TRUE(b.Boites->Boites.isEmpty()) << b.Boites->Boites.join(u'\n').toStdString();
}

TEST(ParametresSecuriteMotDePasse, TheAdviceHidesFromTenCharactersAndThreeOptions)
{
    // The rows fail one condition at a time: 8 is too short even with every option, 12 has just
    // two options. The first row meets both exactly, and its third option, the check against the
    // identifier, has no box in the frame yet still counts.
    struct Cas
    {
        int32_t Taille;
        TypeOptionsGenerationMotDePasse Options;
        bool Conseil;
    };
    const Cas cas[] = {
        {10, {OMdp::OGMDP_AvecAuMoinsUneLettre, OMdp::OGMDP_AvecAuMoinsUnChiffre, OMdp::OGMDP_AvecControleIdentifiantDifferent}, false},
        {8, TypeOptionsGenerationMotDePasse::Tous(), true},
        {12, {OMdp::OGMDP_AvecAuMoinsUneLettre, OMdp::OGMDP_AvecAuMoinsUnChiffre}, true},
        // a length outside the list: nothing selected, the advice shows
        {11, TypeOptionsGenerationMotDePasse::Tous(), true},
    };
    for (const Cas& c : cas) {
        TBancPolitique b(SuperMdp);
        b.Stocker(c.Taille, c.Options);
        TFrameParametreMotDePasse* f = b.Ouvrir();
        EXPECT_EQ(f->PanelConseil->isVisibleTo(&b.Parent), c.Conseil) << c.Taille;
        // indexOf gives -1 for a length that is not in the list, which is also the combo box's
        // index for no selection; 11 is thus checked by the same line as 8, 10 and 12.
        EXPECT_EQ(f->CBNbCaracteres->currentIndex(), int(f->TaillesPossibles.indexOf(c.Taille))) << c.Taille;
    }
    // choosing a length sends it and the advice follows
    TBancPolitique b(SuperMdp);
    b.Stocker(8, {OMdp::OGMDP_AvecAuMoinsUneLettre, OMdp::OGMDP_AvecAuMoinsUnChiffre, OMdp::OGMDP_AvecAuMoinsUnCaractereSpecial});
    TFrameParametreMotDePasse* f = b.Ouvrir();
    EXPECT_EQ(f->CBNbCaracteres->count(), 7);
    EXPECT_TRUE(f->PanelConseil->isVisibleTo(&b.Parent));
    // Three options are already stored, so the length alone decides: going from 8 to 12 hides the
    // advice. The single journal entry also proves that opening the frame sent nothing.
    f->CBNbCaracteres->setCurrentIndex(f->CBNbCaracteres->findText(QStringLiteral("12")));
    EXPECT_FALSE(f->PanelConseil->isVisibleTo(&b.Parent));
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("ModifierTailleMinMotDePasse 12")});
    EXPECT_EQ(b.Stockee()->GetTailleMinMotDePasse(), 12);
}

// Starts with no expiry policy and an age of 120: the spin box is disabled but still shows the
// stored age.
TEST(ParametresSecuriteMotDePasse, TheMaximumAgeFollowsTheExpiryPolicy)
{
    TBancPolitique b(SuperMdp);
    b.Stocker(10, {OMdp::OGMDP_AvecAuMoinsUneLettre}, PPMdp::PCMPP_Aucune, 120);
    TFrameParametreMotDePasse* f = b.Ouvrir();
    EXPECT_EQ(f->CBPolitiqueExpirationMdp->currentText(), QStringLiteral("Aucune"));
    EXPECT_FALSE(f->SpinDureeMaxMdp->isEnabled());
    EXPECT_EQ(int(f->SpinDureeMaxMdp->GetValue()), 120);
    f->CBPolitiqueExpirationMdp->setCurrentIndex(2);
    EXPECT_TRUE(f->SpinDureeMaxMdp->isEnabled());
    // The age is changed while a policy is active, the state in which a user can reach the spin
    // box.
    f->SpinDureeMaxMdp->SetValue(45);
    f->CBPolitiqueExpirationMdp->setCurrentIndex(0);
    EXPECT_FALSE(f->SpinDureeMaxMdp->isEnabled());
    // Changing the policy sends the policy alone. Going back to none neither resends nor clears
    // the age, so 45 stays stored.
    EXPECT_EQ(b.Journal.Appels, (QStringList{QStringLiteral("SetPolitiqueChangementMotDePassePerime 2"),
                                             QStringLiteral("ModifierDureeMaximumMotDePasse 45"),
                                             QStringLiteral("SetPolitiqueChangementMotDePassePerime 0")}));
    EXPECT_EQ(b.Stockee()->GetDureeMaximumMotDePasse(), 45);
}

TEST(ParametresSecuriteMotDePasse, ARefusedChangeShowsTheServersMessageAndTheStoredPolicy)
{
    TBancPolitique b(SuperMdp);
    // A policy other than none is stored, at index 1, so the spin box is enabled and the age can
    // be tried as the fourth refused change.
    b.Stocker(10, {OMdp::OGMDP_AvecAuMoinsUneLettre}, PPMdp::PCMMP_SignalerSeulement, 90);
    b.Service->Refus = {QStringLiteral("ModifierTailleMinMotDePasse"), QStringLiteral("ModifierOptionsGenerationMotDePasse"),
                        QStringLiteral("SetPolitiqueChangementMotDePassePerime"), QStringLiteral("ModifierDureeMaximumMotDePasse")};
    TFrameParametreMotDePasse* f = b.Ouvrir();
    f->CBNbCaracteres->setCurrentIndex(f->CBNbCaracteres->findText(QStringLiteral("14")));
    EXPECT_EQ(f->CBNbCaracteres->currentText(), QStringLiteral("10"));
    // The click would check mixed case and send 1 + 8 = 9. After the refusal the boxes show the
    // stored set again: the letter alone.
    TBancPolitique::Cliquer(f->CBOptionMelangerMinusculeMajuscule);
    EXPECT_FALSE(f->CBOptionMelangerMinusculeMajuscule->Checked());
    EXPECT_TRUE(f->CBOptionCaractereLettre->Checked());
    f->CBPolitiqueExpirationMdp->setCurrentIndex(0);
    EXPECT_EQ(f->CBPolitiqueExpirationMdp->currentIndex(), 1);
    EXPECT_TRUE(f->SpinDureeMaxMdp->isEnabled());
    f->SpinDureeMaxMdp->SetValue(30);
    EXPECT_EQ(int(f->SpinDureeMaxMdp->GetValue()), 90);
    EXPECT_EQ(f->DernierRefus(), QStringLiteral("Valeur refusée par le contrôleur"));
    // Four attempts give four boxes. Putting the stored values back in the controls changes them
    // as well, and must not send anything, or the count of boxes and calls would grow.
    ASSERT_EQ(b.Boites->Boites.size(), 4);
    EXPECT_EQ(b.Boites->Boites[0], QStringLiteral("Règles de sécurité des mots de passe | Valeur refusée par le contrôleur : la règle "
                                                  "enregistrée est affichée de nouveau."));
    // each refusal once, nothing retried
    EXPECT_EQ(b.Journal.Appels.size(), 4);
    // once the server accepts again, the change starts from the stored policy
    b.Service->Refus.clear();
    // Expects letter with digit, 1 + 2 = 3. Had the refused mixed case been kept, the call would
    // carry 11.
    TBancPolitique::Cliquer(f->CBOptionCaractereNumerique);
    EXPECT_EQ(b.Journal.Appels.last(), QStringLiteral("ModifierOptionsGenerationMotDePasse 3"));
}

TEST(ParametresSecuriteMotDePasse, WhoMayChangeWhat)
{
    // Frame is the expected state of the whole content, Reglages that of the settings themselves.
    // A setting can be used when both are true, so the last row, a super-administrator without a
    // service, still expects disabled controls.
    struct Cas
    {
        const char* Nom;
        TypeFonctionsUtilisateur Fonctions;
        bool Editable, AvecService;
        bool Frame, Reglages;
    };
    const Cas cas[] = {
        {"super-administrateur", SuperMdp, true, true, true, true},
        {"administrateur de base", {FUMdp::FU_AdminBasePotentiel}, true, true, true, false},
        {"non modifiable", SuperMdp, false, true, false, false},
        {"sans service", SuperMdp, true, false, false, true},
    };
    for (const Cas& c : cas) {
        TBancPolitique b(c.Fonctions, c.AvecService);
        // An active expiry policy is stored on purpose: with none, the spin box would be disabled
        // for that reason and would say nothing about the rights.
        b.Stocker(10, {OMdp::OGMDP_AvecAuMoinsUneLettre}, PPMdp::PCMMP_ForcerChangement);
        TFrameParametreMotDePasse* f = b.Ouvrir(c.Editable);
        EXPECT_EQ(f->Contenu()->isEnabled(), c.Frame) << c.Nom;
        // The casts give the list a single element type, without which the loop's braces would not
        // compile with these different widget classes.
        for (QWidget* w : {static_cast<QWidget*>(f->CBNbCaracteres), static_cast<QWidget*>(f->CBOptionCaractereLettre),
                           static_cast<QWidget*>(f->CBPolitiqueExpirationMdp), static_cast<QWidget*>(f->SpinDureeMaxMdp)})
            EXPECT_EQ(w->isEnabled(), c.Frame && c.Reglages) << c.Nom << " " << w->objectName().toStdString();
    }
}

TEST(ParametresSecuriteMotDePasse, TheDialogInFranceAndOutside)
{
    for (TypePaysDistribution pays : {TypePaysDistribution::FRANCE, TypePaysDistribution::BELGIQUE}) {
        TBancPolitique b(SuperMdp);
        b.Stocker(8, {OMdp::OGMDP_AvecAuMoinsUneLettre});
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur, pays,
            uint8_t(0)));
        std::unique_ptr<TFicheParametresSecuriteMotDePasse> fiche(CreerFiche<TFicheParametresSecuriteMotDePasse>(nullptr));
        // The source and the country are given before the dialog is shown; the frame is looked at
        // after the events have run.
        fiche->Initialiser(b.Gestion.Get(), information.Get());
        fiche->show();
        QApplication::processEvents();
        ASSERT_TRUE(fiche->Frame);
        EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Règles de sécurité des mots de passe"));
        EXPECT_EQ(fiche->BtnFermer->Caption(), QStringLiteral("Fermer"));
        EXPECT_TRUE(fiche->LBTitreTop->Caption().startsWith(QStringLiteral("Régles appliquées à tous les utilisateurs du réseau")));
        TFrameParametreMotDePasse* f = fiche->Frame;
        EXPECT_TRUE(f->LienPolitique);
        // simplified() turns line breaks and runs of spaces into single spaces, so the phrases
        // searched below match however the viewer breaks its lines.
        const QString texte = f->VWHTMLViewerConseil->Document().ToPlainText(QString()).simplified();
        if (pays == TypePaysDistribution::FRANCE) {
            // One picture exists and the other stays null, according to the country; code that
            // uses either must test it first.
            EXPECT_TRUE(f->ImageCnil && !f->ImageGlyphe);
            EXPECT_TRUE(texte.contains(QStringLiteral("recommandations de la CNIL"))) << texte.toStdString();
        } else {
            EXPECT_TRUE(f->ImageGlyphe && !f->ImageCnil);
            EXPECT_EQ(f->ImageGlyphe->InfoChar().FCodeChar, 59936);
            EXPECT_TRUE(texte.startsWith(QStringLiteral("Les recommandations en terme de sécurité"))) << texte.toStdString();
        }
        EXPECT_TRUE(texte.contains(QStringLiteral("au moins 10 caractères")));
        // the whole frame shows: nothing cut at the bottom
        QApplication::processEvents();
        // The first check compares the frame's height with what its controls need, the second
        // makes sure the button panel starts below them and covers none.
        EXPECT_GE(f->height(), f->TailleContenu().height());
        EXPECT_GE(fiche->PanelBtn->y(), f->y() + f->TailleContenu().height());
        fiche->close();
    }
}

// The gallery page of the dialog, light and dark, written as PNG: in France (the CNIL's picture
// and advice) with a short length that shows the advice, and outside it with a longer one.
void PageRegles(TCanvas& C)
{
    // Local to the call, so each drawing of the page starts again from the left edge and builds
    // its own benches and dialogs.
    int32_t x = 10;
    for (TypePaysDistribution pays : {TypePaysDistribution::FRANCE, TypePaysDistribution::BELGIQUE}) {
        TBancPolitique b(SuperMdp);
        if (pays == TypePaysDistribution::FRANCE)
            b.Stocker(8, {OMdp::OGMDP_AvecAuMoinsUneLettre});
        else
            b.Stocker(12, {OMdp::OGMDP_AvecAuMoinsUneLettre, OMdp::OGMDP_AvecAuMoinsUnChiffre}, PPMdp::PCMPP_Aucune, 180);
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur, pays,
            uint8_t(0)));
        std::unique_ptr<TFicheParametresSecuriteMotDePasse> fiche(CreerFiche<TFicheParametresSecuriteMotDePasse>(nullptr));
        fiche->Initialiser(b.Gestion.Get(), information.Get());
        fiche->show();
        QApplication::processEvents();
        TitreGalerie(C, x, 8, pays == TypePaysDistribution::FRANCE ? QStringLiteral("En France : 8 caractères, le conseil affiché")
                                                                 : QStringLiteral("Hors de France : 12 caractères, lettre et chiffre"));
        PoserFiche(C, *fiche, x, 28, true);
        // The next dialog is placed from the real width of this one plus a gap of 30: a width of
        // 400 would put it at 440. A wider dialog may need a page wider than the 890 asked for
        // below.
        x += fiche->width() + 30;
        fiche->close();
    }
}

TEST(GalerieParametresSecuriteMotDePasse, WritesTheDialogInFranceAndOutside)
{
    // The icon font is loaded before anything is drawn, since the picture outside France is a
    // character of an icon font rather than an image.
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_regles_mots_de_passe"), {890, 420}, PageRegles, 20);
}

} // namespace
